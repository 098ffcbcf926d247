/*
 * Turns the companion's argument list into an Arguments value. The first argument picks the
 * command (or --help/--version), and each later one is either an option, checked against what that
 * command accepts, or a path. Colour options fill the slot texts as ANSI bytes, and flags set the
 * page, modern, dry-run and verbose switches. After the loop, the path count is checked for each
 * command, the colours are validated for the modern block and every path is made absolute. Any
 * problem is thrown as a UsageError, which main reports with exit status 2.
 */
#include "cli/arguments.h"

#include <optional>
#include <string_view>

#include "platform/ansi_codepage.h"
#include "style/modern_block.h"

namespace vantelle::cli {

// Printed under every usage error message, after the error itself.
const char* const kUsageLine =
    "usage: vantelle-cli css [--page] [--modern] [COLOURS] | read PAGE | apply [-n] [-v] [--modern] [COLOURS] "
    "PAGE... | apply-tree [-n] [-v] [--modern] [COLOURS] DIR";

const char* const kHelpText =
    "vantelle-cli: the command-line companion of Vantelle, scroll bar colours for web pages.\n"
    "\n"
    "  vantelle-cli css [COLOURS]              print the style block as the code window shows it (CR LF lines)\n"
    "  vantelle-cli css --page [COLOURS]       print the exact bytes written into a page\n"
    "  vantelle-cli css --modern [COLOURS]     the same for the block that today's browsers honour\n"
    "  vantelle-cli read PAGE                  print the seven colours found in PAGE, one per line\n"
    "  vantelle-cli apply [COLOURS] PAGE...    write the colours into the pages, in the order given\n"
    "  vantelle-cli apply-tree [COLOURS] DIR   the same for every .htm/.html page below DIR\n"
    "\n"
    "COLOURS (each defaults to its slot's default colour text; taken verbatim, written in GBK):\n"
    "  --face T        default #C0C0C0        --arrow T       default #000000\n"
    "  --highlight T   default #FFFFFF        --3dlight T     default #C0C0C0\n"
    "  --shadow T      default #808080        --darkshadow T  default #000000\n"
    "  --track T       default #E0E0E0\n"
    "\n"
    "For apply and apply-tree:\n"
    "  -n, --dry-run   write nothing; print what each page would get (insert, replace, unchanged PATH)\n"
    "  -v, --verbose   print what each page got as it is done\n"
    "  --modern        also write the modern block (after the classic one, or replacing an earlier\n"
    "                  modern block, or in front of </HEAD>); COLOURS must then be # and six hex digits\n"
    "\n"
    "  --help          show this help        --version   show the version\n"
    "\n"
    "A page without colours receives the block in front of its first </HEAD>; a page with colours has\n"
    "them overwritten in place. Exit status: 0 success, 1 file error (message on standard error),\n"
    "2 usage error.\n";

namespace {

// Matching is exact and case-sensitive, so anything else, including an option placed first such as
// "-n", is a usage error naming it as an unknown command.
Command commandNamed(const std::string& name)
{
    if (name == "css")
        return Command::Css;
    if (name == "read")
        return Command::Read;
    if (name == "apply")
        return Command::Apply;
    if (name == "apply-tree")
        return Command::ApplyTree;
    throw UsageError("unknown command '" + name + "'");
}

// These two decide which options a command accepts; an option that is valid for other commands but
// not this one falls through to "unknown option".
bool takesColours(Command c) { return c == Command::Css || c == Command::Apply || c == Command::ApplyTree; }
bool writesPages(Command c) { return c == Command::Apply || c == Command::ApplyTree; }

// The slot an option like "--face" names, or 0.
ColorSlot colourOption(std::string_view name)
{
    // Compares everything after the first two characters of name with each slot's cliName, so
    // "--face" gives the face slot; returns 0 when no slot matches.
    for (const SlotInfo& info : kSlots)
        if (name.size() == info.cliName.size() + 2 && name.substr(2) == info.cliName)
            return info.slot;
    return 0;
}

} // namespace

Arguments ParseArguments(const std::vector<std::string>& args)
{
    Arguments result;
    if (args.empty())
        throw UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h") {
        result.command = Command::Help;
        return result;
    }
    if (args[0] == "--version") {
        result.command = Command::Version;
        return result;
    }
    result.command = commandNamed(args[0]);

    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything not starting with '-', a lone "-", and everything after "--" is taken as a
        // path.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            result.paths.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Help anywhere ends parsing at once, so the path-count checks below are skipped and
        // "apply --help" prints help instead of failing.
        if (arg == "--help" || arg == "-h") {
            result.command = Command::Help;
            return result;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        // Only long options may carry "=value": "--face=#FF0000" splits into name "--face" and
        // value "#FF0000", while "-n=1" keeps its whole text as the name and is rejected as
        // unknown.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (const ColorSlot slot = colourOption(name); slot != 0 && takesColours(result.command)) {
            std::string value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Without "=", the next argument is the value even if it starts with '-', and it
                // is consumed so the loop skips it.
                value = args[++i];
            } else {
                throw UsageError("option " + name + " needs a colour text");
            }
            // Repeating an option for one slot keeps the last value.
            result.texts[static_cast<std::size_t>(slot - 1)] = Utf8ToAnsi(value);
        } else if (name == "--page" && result.command == Command::Css && !inlineValue) {
            result.pageRendering = true;
        } else if (name == "--modern" && takesColours(result.command) && !inlineValue) {
            result.modern = true;
        } else if ((name == "--dry-run" || name == "-n") && writesPages(result.command) && !inlineValue) {
            result.dryRun = true;
        } else if ((name == "--verbose" || name == "-v") && writesPages(result.command) && !inlineValue) {
            result.verbose = true;
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }

    // Counts are checked after the whole loop, so paths and options may be mixed in any order.
    switch (result.command) {
    case Command::Css:
        if (!result.paths.empty())
            throw UsageError("css takes no paths");
        break;
    case Command::Read:
        if (result.paths.size() != 1)
            throw UsageError("read takes exactly one page");
        break;
    case Command::Apply:
        if (result.paths.empty())
            throw UsageError("apply needs at least one page");
        break;
    case Command::ApplyTree:
        if (result.paths.size() != 1)
            throw UsageError("apply-tree takes exactly one folder");
        break;
    default:
        break;
    }
    // The modern block is CSS that browsers parse: only real colours may go into it.
    if (result.modern && !SlotColoursFromTexts(result.texts))
        throw UsageError("--modern needs every colour as # and six hexadecimal digits");
    // Messages name full paths, without the "." steps a relative path brings ("apply-tree .").
    // ".." is kept: through a symbolic link it does not mean the lexical parent.
    for (auto& path : result.paths) {
        // Example: run in /home/u, "apply-tree ." becomes /home/u/. and then /home/u; a trailing
        // separator gives an empty last part, which is dropped too.
        std::filesystem::path full;
        for (const auto& part : std::filesystem::absolute(path))
            if (part != "." && !part.empty())
                full /= part;
        path = full;
    }
    return result;
}

} // namespace vantelle::cli
