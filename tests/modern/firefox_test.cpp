// Firefox ESR honours only the standard scrollbar-color: the thumb takes the face colour and
// the track the track colour. Headless Firefox draws no scroll bars, so this runs a real
// window under Xvfb (the test is started by xvfb-run) and reads the screen back.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>

#include "browser_shot.h"
#include "pages/page_writer.h"

using namespace vantelle;
using namespace vantelle::test;

namespace {

constexpr const char* kFirefox = "/usr/bin/firefox-esr";

// Firefox started in its own process group, ended with the group when the test is done.
class FirefoxWindow {
public:
    FirefoxWindow(const std::filesystem::path& profile, const std::filesystem::path& home,
                  const std::filesystem::path& page)
    {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::setenv("HOME", home.c_str(), 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            const std::string url = "file://" + page.native();
            ::execl(kFirefox, kFirefox, "--no-remote", "--profile", profile.c_str(), "--width", "400", "--height",
                    "300", url.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ > 0)
            ::setpgid(pid_, pid_);
    }
    ~FirefoxWindow()
    {
        if (pid_ <= 0)
            return;
        ::kill(-pid_, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    FirefoxWindow(const FirefoxWindow&) = delete;
    FirefoxWindow& operator=(const FirefoxWindow&) = delete;
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// A fresh profile with classic (non-overlay) scroll bars and no first-run pages.
void writeProfile(const std::filesystem::path& profile)
{
    writeFile(profile / "user.js",
              "user_pref(\"widget.gtk.overlay-scrollbars.enabled\", false);\n"
              "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
              "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
              "user_pref(\"toolkit.telemetry.reportingpolicy.firstRun\", false);\n"
              "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
              "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
              "user_pref(\"app.update.auto\", false);\n");
}

bool windowTitled(const std::string& title)
{
    const auto tree = runProcess("/usr/bin/xwininfo", {"-root", "-tree"});
    return tree.out.find(title) != std::string::npos;
}

} // namespace

TEST(Firefox, ThumbAndTrackTakeTheFaceAndTrackColours)
{
    ASSERT_EQ(::access(kFirefox, X_OK), 0) << kFirefox << " is missing: ./tools/test installs firefox-esr";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    TempDir dir;
    const SlotTexts texts{"#112233", "#EE1010", "#F0F040", "#40C040", "#2040A0", "#501050", "#9090F0"};
    const auto page = dir / "page.html";
    writeFile(page, probePage(""));
    WriteOptions options;
    options.modernBlock = ModernBlockPageText(SlotColoursFromTexts(texts).value());
    ApplyStyleToPage(page, texts); // classic first, as a page treated earlier would have it
    {
        PageWriter writer(texts, options);
        EXPECT_EQ(writer.ApplyStyleToPage(page), PageAction::Replace);
        writer.finish();
    }
    writeProfile(dir / "profile");
    std::filesystem::create_directories(dir / "home");

    QImage shot;
    {
        FirefoxWindow firefox(dir / "profile", dir / "home", page);
        ASSERT_TRUE(firefox.started());
        // Starting takes from a few seconds to half a minute on a busy machine; the title
        // shows once the page is loaded, and it is drawn shortly after.
        bool loaded = false;
        for (int i = 0; i < 180 && !loaded; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            loaded = windowTitled("vantelle-probe");
        }
        ASSERT_TRUE(loaded) << "Firefox showed no window with the page within 90 s";
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const auto png = dir / "screen.png";
        const auto grab = runProcess("/usr/bin/import", {"-window", "root", png.native()});
        ASSERT_EQ(grab.status, 0) << grab.err;
        shot = QImage(QString::fromStdString(png.native())).convertToFormat(QImage::Format_RGB32);
    }
    ASSERT_FALSE(shot.isNull());

    const QRgb face = rgbOf(ColorTextToRgb(texts[kFace - 1]).value());
    const QRgb track = rgbOf(ColorTextToRgb(texts[kTrack - 1]).value());
    // The vertical bar: a column mostly of track colour with a run of face colour (the thumb)
    // in it; the horizontal bar likewise in a row.
    const auto longestRun = [&](bool column, int index, QRgb colour) {
        int best = 0, run = 0;
        const int length = column ? shot.height() : shot.width();
        for (int i = 0; i < length; ++i) {
            const QRgb c = column ? shot.pixel(index, i) : shot.pixel(i, index);
            run = c == colour ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    // Columns (rows) where the track shows over a long run belong to the bar; the thumb lies
    // in some of them, narrower than the bar.
    int verticalTrack = 0, verticalThumb = 0, horizontalTrack = 0, horizontalThumb = 0;
    for (int x = 0; x < shot.width(); ++x) {
        const int t = longestRun(true, x, track);
        verticalTrack = std::max(verticalTrack, t);
        if (t >= 60)
            verticalThumb = std::max(verticalThumb, longestRun(true, x, face));
    }
    for (int y = 0; y < shot.height(); ++y) {
        const int t = longestRun(false, y, track);
        horizontalTrack = std::max(horizontalTrack, t);
        if (t >= 60)
            horizontalThumb = std::max(horizontalThumb, longestRun(false, y, face));
    }
    // The window's page area is about 390 × 200: each bar's track shows over more than a
    // third of it, and its thumb (183 of 400 or 390 of 600 shown) over a good part of that.
    EXPECT_GE(verticalTrack, 60);
    EXPECT_GE(verticalThumb, 20);
    EXPECT_GE(horizontalTrack, 60);
    EXPECT_GE(horizontalThumb, 20);
    if (HasFailure())
        shot.save(QString::fromStdString("/tmp/vantelle-firefox-failed.png"));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
