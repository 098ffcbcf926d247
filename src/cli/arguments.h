// The companion's command line: commands, colour options and paths.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "style/style_block.h"

namespace vantelle::cli {

enum class Command { Help, Version, Css, Read, Apply, ApplyTree };

struct Arguments {
    Command command = Command::Help;
    SlotTexts texts = DefaultSlotTexts(); // ANSI bytes
    bool pageRendering = false;           // css --page
    bool modern = false;                  // css, apply, apply-tree --modern: the modern block
    bool dryRun = false;                  // apply, apply-tree
    bool verbose = false;                 // apply, apply-tree
    std::vector<std::filesystem::path> paths; // made absolute
};

// A command line the companion cannot run; exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Arguments ParseArguments(const std::vector<std::string>& args);

extern const char* const kUsageLine;
extern const char* const kHelpText;

} // namespace vantelle::cli
