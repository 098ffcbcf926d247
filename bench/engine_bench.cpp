// Micro-benchmarks of the page engine: the scans over a page held in memory, the style block,
// the in-memory replacement, and the reader with its file access.
//
//   build-bench/bench/engine_bench --benchmark_filter=PageColorsIn
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "style/style_block.h"

namespace {

using namespace vantelle;

constexpr std::string_view kColours =
    "scrollbar-face-color: #6699CC; scrollbar-highlight-color: #FFFFFF; scrollbar-3dlight-color: #99CCFF; "
    "scrollbar-darkshadow-color: #000033; scrollbar-shadow-color: #336699; scrollbar-arrow-color: #FFFFFF; "
    "scrollbar-track-color: #E0E8F0;";

enum class Colours { None, InHead, AtEnd };

// A page of about `size` bytes that looks like a real one to the scans: tags with hyphenated
// attributes (a "-" every 40 bytes or so, each one a candidate for the property prefix),
// "<" every 40 bytes (candidates for "</HEAD>"), GBK text, and "#" in colour attributes.
std::string MakePage(std::size_t size, Colours colours, bool withHeadEnd = true)
{
    std::string page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                       "<style type=\"text/css\">\r\nbody { font-size: 12px; margin-top: 0px; }\r\n";
    if (colours == Colours::InHead)
        page.append("body { ").append(kColours).append(" }\r\n");
    page += "</style>\r\n";
    if (withHeadEnd)
        page += "</head>\r\n";
    page += "<body bgcolor=\"#FFFFFF\">\r\n";
    std::uint32_t seed = 20030517;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    static const char* const kPieces[] = {
        "<p style=\"margin-top: 4px; line-height: 150%\">",
        "\xD6\xD0\xCE\xC4\xCD\xF8\xD2\xB3\xA3\xAC",
        "scroll bar colour page ",
        "<a href=\"http://www.example.com/news-2003-05.htm\">news</a> ",
        "<font face=\"\xCB\xCE\xCC\xE5\" color=\"#0075F0\">\xB9\xF6\xB6\xAF\xCC\xF5</font>",
        "guest-book e-mail top-10 ",
        "</p>\r\n",
    };
    const std::size_t tail = colours == Colours::AtEnd ? kColours.size() + 40 : 20;
    while (page.size() + tail < size)
        page += kPieces[next() % std::size(kPieces)];
    if (colours == Colours::AtEnd)
        page.append("<div style=\"").append(kColours).append("\">end</div>\r\n");
    page += "</body></html>\r\n";
    return page;
}

void PageSizes(benchmark::internal::Benchmark* b)
{
    for (const long size : {4L << 10, 20L << 10, 1L << 20, 16L << 20})
        b->Arg(size);
}

// The reader's whole pass: all seven values, the page scanned to its end.
void BM_PageColorsIn(benchmark::State& state)
{
    const std::string page = MakePage(static_cast<std::size_t>(state.range(0)), Colours::AtEnd);
    if (PageColorsIn(page)[0] != "#6699CC")
        state.SkipWithError("the face colour was not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(PageColorsIn(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_PageColorsIn)->Apply(PageSizes);

// The writer's decision on a page without colours: face and arrow both scan to the end.
void BM_PageNeedsBlock(benchmark::State& state)
{
    const std::string page = MakePage(static_cast<std::size_t>(state.range(0)), Colours::None);
    if (!PageNeedsBlock(page))
        state.SkipWithError("a page without colours was taken for one with colours");
    for (auto _ : state)
        benchmark::DoNotOptimize(PageNeedsBlock(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_PageNeedsBlock)->Apply(PageSizes);

// The marker search, at its worst: a page without "</HEAD>" is searched to its end.
void BM_FindHeadEnd(benchmark::State& state)
{
    const std::string page = MakePage(static_cast<std::size_t>(state.range(0)), Colours::None, false);
    if (FindHeadEnd(page))
        state.SkipWithError("a page without </HEAD> gave a position");
    for (auto _ : state)
        benchmark::DoNotOptimize(FindHeadEnd(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_FindHeadEnd)->Apply(PageSizes);

void BM_StyleBlockPageText(benchmark::State& state)
{
    const SlotTexts texts = DefaultSlotTexts();
    for (auto _ : state)
        benchmark::DoNotOptimize(StyleBlockPageText(texts));
}
BENCHMARK(BM_StyleBlockPageText);

// The seven replacements of a page with colours, in block order. Seven-character texts over
// seven-character values leave the page's layout as it was, so each round meets the same page.
void BM_ReplacePageColor(benchmark::State& state)
{
    std::string page = MakePage(static_cast<std::size_t>(state.range(0)), Colours::InHead);
    const SlotTexts texts = DefaultSlotTexts();
    for (auto _ : state) {
        for (const ColorSlot slot : kBlockOrder)
            benchmark::DoNotOptimize(ReplacePageColor(page, slot, texts[static_cast<std::size_t>(slot - 1)]));
    }
    if (PageColorIn(page, kFace) != texts[kFace - 1])
        state.SkipWithError("the face colour was not replaced");
}
BENCHMARK(BM_ReplacePageColor)->Arg(20 << 10)->Arg(1 << 20);

// The same seven replacements as the writer makes them, in one pass over the page.
void BM_ReplacePageColors(benchmark::State& state)
{
    std::string page = MakePage(static_cast<std::size_t>(state.range(0)), Colours::InHead);
    const SlotTexts texts = DefaultSlotTexts();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplacePageColors(page, texts));
    if (PageColorIn(page, kFace) != texts[kFace - 1])
        state.SkipWithError("the face colour was not replaced");
}
BENCHMARK(BM_ReplacePageColors)->Arg(20 << 10)->Arg(1 << 20);

// A page file in a private temporary folder, removed afterwards.
class PageOnDisk {
public:
    explicit PageOnDisk(const std::string& bytes)
    {
        std::string folder = (std::filesystem::temp_directory_path() / "vantelle-bench-XXXXXX").native();
        if (::mkdtemp(folder.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        folder_ = folder;
        std::ofstream(path(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~PageOnDisk()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path path() const { return folder_ / "page.htm"; }

private:
    std::filesystem::path folder_;
};

// The reader with its file access: open, lock, bring the page into memory, scan, close.
void BM_ReadColorsFromPage(benchmark::State& state)
{
    const std::string bytes = MakePage(static_cast<std::size_t>(state.range(0)), Colours::AtEnd);
    const PageOnDisk page(bytes);
    if (ReadColorsFromPage(page.path())[6] != "#E0E8F0")
        state.SkipWithError("the track colour was not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadColorsFromPage(page.path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadColorsFromPage)->Apply(PageSizes);

} // namespace

BENCHMARK_MAIN();
