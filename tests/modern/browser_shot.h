// Rendering a page in a real browser and reading the picture back, for the tests that check
// what the browsers make of the modern block.
#pragma once

#include <QColor>
#include <QImage>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "slots/colour_text.h"
#include "slots/slot_table.h"
#include "style/modern_block.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace vantelle::test {

inline constexpr const char* kChromium = "/usr/bin/chromium";
inline constexpr const char* kTimeout = "/usr/bin/timeout";

// A page tall and wide enough to show both bars in a 300 × 200 window, with a thumb long
// enough to see its whole frame; no margin, so the bars sit at the window's edges.
inline std::string probePage(const std::string& headBlocks)
{
    return "<!DOCTYPE html>\r\n<html><head><title>vantelle-probe</title>\r\n" + headBlocks +
           "</head>\r\n<body style=\"margin:0;background:#FFFFFF\">"
           "<div style=\"width:600px;height:400px\"></div></body></html>\r\n";
}

// Headless Chromium's screenshot of a page file; a null image when it could not be taken.
inline QImage chromiumShot(const std::filesystem::path& page, const std::filesystem::path& work, int width,
                           int height, std::string* log = nullptr)
{
    const std::filesystem::path png = work / "shot.png";
    const std::filesystem::path profile = work / "profile";
    std::filesystem::create_directories(profile);
    const auto result = runProcess(
        kTimeout, {"90", kChromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + profile.native(), "--screenshot=" + png.native(),
                   "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                   "file://" + page.native()});
    if (log)
        *log = "exit " + std::to_string(result.status) + "\n" + result.err;
    QImage image(QString::fromStdString(png.native()));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

inline QRgb rgbOf(const Rgb& c) { return qRgb(c.red & 255, c.green & 255, c.blue & 255); }

inline std::string nameOf(QRgb c)
{
    return RgbToColorText(qRed(c), qGreen(c), qBlue(c));
}

} // namespace vantelle::test
