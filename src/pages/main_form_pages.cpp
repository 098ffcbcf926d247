// The main window's page commands: read the colours from a page, apply them to chosen
// pages, apply them to every page of a folder tree.
#include "app/main_form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>

#include <filesystem>
#include <memory>

#include "pages/page_reader.h"
#include "pages/page_writer.h"
#include "platform/ansi_text.h"

namespace vantelle {

namespace {

std::filesystem::path ToPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Shows how many pages a long folder walk has treated, and lets the user stop it before
// the next page. Pages already treated stay treated.
class FolderProgress final : public PageObserver {
public:
    FolderProgress(QWidget* parent, int delayMs) : parent_(parent), delayMs_(delayMs) { clock_.start(); }

    bool beforePage(const std::filesystem::path&) override
    {
        if (!dialog_ && clock_.elapsed() >= delayMs_) {
            dialog_ = std::make_unique<QProgressDialog>(parent_);
            dialog_->setObjectName(QStringLiteral("FolderProgress"));
            dialog_->setWindowTitle(QStringLiteral("应用到文件夹中的网页"));
            dialog_->setCancelButtonText(QStringLiteral("取消"));
            dialog_->setRange(0, 0);
            dialog_->setMinimumDuration(0);
            dialog_->setWindowModality(Qt::WindowModal);
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
            showCount();
            dialog_->show();
        }
        if (!dialog_)
            return true;
        showCount();
        // Lets the window repaint and the Cancel button be pressed; the dialog is modal, so
        // no other command can start meanwhile.
        QCoreApplication::processEvents();
        return !dialog_->wasCanceled();
    }

    void pageDone(const std::filesystem::path&, PageAction) override { ++treated_; }

private:
    void showCount() { dialog_->setLabelText(QStringLiteral("已处理 %1 个网页").arg(treated_)); }

    QWidget* parent_;
    int delayMs_;
    QElapsedTimer clock_;
    int treated_ = 0;
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace

void TMainForm::N1Click()
{
    if (!OpenDialog1.Execute(this))
        return;
    ReadColorsFromPage(OpenDialog1.FileName);
}

void TMainForm::ReadColorsFromPage(const QString& path)
{
    const std::array<std::string, kSlotCount> colours = vantelle::ReadColorsFromPage(ToPath(path));
    // Each an ordinary change of the edit's text: a bad text shows its own message and the
    // next slot is still set.
    for (int slot = 1; slot <= kSlotCount; ++slot)
        slotControls(slot).edit->setText(FromAnsi(colours[static_cast<std::size_t>(slot - 1)]));
}

void TMainForm::N3Click()
{
    if (!SaveDialog1.Execute(this))
        return;
    // A failure ends the command; the writer completes the pages before it either way.
    WriteOptions options;
    options.modernBlock = modernBlockForPages();
    PageWriter writer(slotTexts(), options);
    for (const QString& page : SaveDialog1.Files)
        writer.ApplyStyleToPage(ToPath(page));
    writer.finish();
}

void TMainForm::N11Click()
{
    const std::optional<QString> folder = SelectDirectory(this, QStringLiteral("请选择一个目录"));
    if (!folder)
        return;
    WriteOptions options;
    options.modernBlock = modernBlockForPages();
    PageWriter writer(slotTexts(), options);
    FolderProgress progress(this, progressDelayMs);
    writer.ApplyStyleToFolder(ToPath(*folder), &progress);
    writer.finish();
}

} // namespace vantelle
