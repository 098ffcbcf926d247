#include "style/code_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>

#include "app/main_form.h"
#include "platform/ansi_text.h"
#include "platform/app_shell.h"
#include "platform/speed_button.h"
#include "style/style_block.h"

namespace vantelle {

TCodeForm* CodeForm = nullptr;

TCodeForm::TCodeForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CodeForm"));
    setWindowTitle(QStringLiteral("查看代码"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(433, 441);
    setFont(MainFont());
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("下面是根据您设置的颜色生成的代码，将其复制到您网页的<head>和</head>"
                                       "之间代就可以了，当然您也可以使用主菜单上的功能直接应用到网页中。"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(20, 4, 378, 36);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(20, 76, 393, 321);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    Label2 = new QLabel(QStringLiteral("注意：只有IE5.5以上版本才支持更换滚动条的颜色！"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setGeometry(20, 52, 282, 12);

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("复制到剪贴板(&C)"));
    SpeedButton1->setGeometry(192, 408, 97, 22);
    SpeedButton2 = new TSpeedButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("关闭(&E)"));
    SpeedButton2->setGeometry(304, 408, 97, 21);

    // The memo comes first in the tab order, so it has the focus when the window opens.
    setTabOrder(Memo1, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);

    connect(SpeedButton1, &QToolButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded([this] { SpeedButton2Click(); }));
}

TCodeForm::~TCodeForm()
{
    if (CodeForm == this)
        CodeForm = nullptr;
}

void TCodeForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    try {
        FormShow();
    } catch (...) {
        ReportCurrentException();
    }
    Memo1->setFocus();
}

void TCodeForm::FormShow()
{
    Memo1->clear();
    if (!MainForm)
        return;
    // Each line is followed by a line end, the last one too, as the lines are appended.
    QString text;
    for (const std::string& line : StyleBlockLines(MainForm->slotTexts()))
        text += FromAnsi(line) + QLatin1Char('\n');
    Memo1->setPlainText(text);
}

QString TCodeForm::memoText() const
{
    // The memo holds its line ends as '\n'; what is copied carries CR LF.
    QString text = Memo1->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TCodeForm::SpeedButton1Click()
{
    Memo1->selectAll();
    QGuiApplication::clipboard()->setText(memoText());
}

void TCodeForm::SpeedButton2Click()
{
    reject();
}

} // namespace vantelle
