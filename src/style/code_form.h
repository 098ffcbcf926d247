// The code window: the style block for the current colours, to copy by hand.
#pragma once

#include <QDialog>
#include <QString>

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

    void FormShow();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The memo's whole text as the clipboard receives it: every line ends with CR LF.
    QString memoText() const;

protected:
    void showEvent(QShowEvent* e) override;
};

extern TCodeForm* CodeForm;

} // namespace vantelle
