#include "style/code_form.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>

#include "app/main_form.h"
#include "platform/ansi_text.h"
#include "platform/app_shell.h"
#include "pages/file_error.h"
#include "platform/opener.h"
#include "platform/speed_button.h"
#include "style/modern_block.h"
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
    // The two commands for today's browsers: beside the browser note, and left of the copy button.
    SpeedButton3 = new TSpeedButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("现代浏览器样式"));
    SpeedButton3->setCheckable(true);
    SpeedButton3->setGeometry(316, 48, 97, 22);
    SpeedButton4 = new TSpeedButton(this);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("在浏览器中预览"));
    SpeedButton4->setGeometry(20, 408, 97, 22);

    // The memo comes first in the tab order, so it has the focus when the window opens.
    setTabOrder(Memo1, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);
    setTabOrder(SpeedButton2, SpeedButton3);
    setTabOrder(SpeedButton3, SpeedButton4);

    connect(SpeedButton1, &QToolButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded([this] { SpeedButton2Click(); }));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded([this] { SpeedButton4Click(); }));
}

TCodeForm::~TCodeForm()
{
    for (const QString& page : previewPages)
        QFile::remove(page);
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
    // Every opening shows the classic block first.
    SpeedButton3->setChecked(false);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->clear();
    if (!MainForm)
        return;
    showLines(StyleBlockLines(MainForm->slotTexts()));
}

void TCodeForm::showLines(const std::vector<std::string>& lines)
{
    // Each line is followed by a line end, the last one too, as the lines are appended.
    QString text;
    for (const std::string& line : lines)
        text += FromAnsi(line) + QLatin1Char('\n');
    Memo1->setPlainText(text);
}

void TCodeForm::SpeedButton3Click()
{
    if (!MainForm)
        return;
    // Rebuilt from the current colours either way: what the user typed into the memo goes,
    // as at a new opening.
    // The modern block is longer than the memo: it gets a scroll bar while it is shown.
    const bool modern = SpeedButton3->isChecked();
    Memo1->setVerticalScrollBarPolicy(modern ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (modern)
        showLines(ModernBlockLines(MainForm->slotColours()));
    else
        showLines(StyleBlockLines(MainForm->slotTexts()));
}

void TCodeForm::SpeedButton4Click()
{
    if (!MainForm)
        return;
    // A new file of our own (created exclusively, readable by us alone) that the browser
    // can still read after this handler returns.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("vantelle-preview-XXXXXX.html")));
    file.setAutoRemove(false);
    if (!file.open())
        ThrowCannotCreate(file.fileTemplate().toStdString());
    const std::string block = ModernBlockPageText(MainForm->slotColours());
    const QByteArray page =
        "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">\r\n"
        "<title>\xE6\xBB\x9A\xE5\x8A\xA8\xE6\x9D\xA1\xE9\xA2\x84\xE8\xA7\x88</title>\r\n" + // 滚动条预览
        QByteArray::fromStdString(block) +
        "</head>\r\n<body>\r\n"
        "<p>\xE8\xBF\x99\xE6\x98\xAF\xE7\x8E\xB0\xE4\xBB\xA3\xE6\xB5\x8F\xE8\xA7\x88\xE5\x99\xA8"
        "\xE6\x98\xBE\xE7\xA4\xBA\xE7\x9A\x84\xE6\xBB\x9A\xE5\x8A\xA8\xE6\x9D\xA1\xE3\x80\x82</p>\r\n" // 这是现代浏览器显示的滚动条。
        "<div style=\"width:3000px;height:3000px\"></div>\r\n</body></html>\r\n";
    const bool written = file.write(page) == page.size() && file.flush();
    const QString path = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    previewPages << path;
    if (!written)
        ThrowCannotCreate(path.toStdString());
    const QFileInfo info(path);
    shellOpen(OpenRequest{info.fileName(), info.absolutePath()});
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
