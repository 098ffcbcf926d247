#pragma once
// The About box: the program's name, the maker's home page and support mail as clickable
// labels that look like plain text, and an OK button.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vantelle {

class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(QWidget* owner = nullptr);
    ~TAbout() override;

    QLabel* Label1;   // the program's name
    QLabel* Label2;   // home page
    QLabel* Label3;   // support mail
    QPushButton* Button1;

    void Label2Click();
    void Label3Click();
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool outerSizeFixed_ = false;
};

// Outer (frame) size and client-relative places of the design.
inline constexpr int aboutOuterWidth = 268;
inline constexpr int aboutOuterHeight = 262;

} // namespace vantelle
