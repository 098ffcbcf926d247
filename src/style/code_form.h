// The code window: the style block for the current colours, to copy by hand.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace vantelle {

class TSpeedButton;

class TCodeForm : public QDialog {
    Q_OBJECT
public:
    explicit TCodeForm(QWidget* parent = nullptr);
    ~TCodeForm() override;

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    TSpeedButton* SpeedButton1 = nullptr;
    TSpeedButton* SpeedButton2 = nullptr;
    // Checked: the memo shows the block for today's browsers instead of the classic one.
    TSpeedButton* SpeedButton3 = nullptr;
    // Shows a demo page carrying the modern block in the default browser.
    TSpeedButton* SpeedButton4 = nullptr;

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // The memo's whole text as the clipboard receives it: every line ends with CR LF.
    QString memoText() const;

    // The demo pages written by SpeedButton4Click, removed when the window goes.
    QStringList previewPages;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void showLines(const std::vector<std::string>& lines);
};

extern TCodeForm* CodeForm;

} // namespace vantelle
