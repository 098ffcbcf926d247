#include "menus/about_box.h"

#include "menus/help_links.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace vantelle {

namespace {

QFont boxFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(12);
    return font;
}

QFont titleFont()
{
    QFont font;
    // P052 (fonts-urw-base35) has Palatino's metrics, so the name keeps its designed width
    // where the original face is missing.
    font.setFamilies({QStringLiteral("Palatino Linotype"), QStringLiteral("Palatino"),
                      QStringLiteral("P052"), QStringLiteral("URW Palladio L"),
                      QStringLiteral("serif")});
    font.setPixelSize(56);
    font.setBold(true);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    // Labels size themselves to their text; the design size is where they start.
    label->adjustSize();
    return label;
}

} // namespace

TAbout::TAbout(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("关于"));
    setFont(boxFont());
    resize(aboutOuterWidth, aboutOuterHeight);

    Label1 = makeLabel(this, "Label1", QStringLiteral("Pelloran"), QRect(24, 20, 211, 76));
    Label1->setFont(titleFont());
    Label1->adjustSize();
    Label2 = makeLabel(this, "Label2", QStringLiteral("主页：") + homePageAddress(),
                       QRect(44, 120, 168, 12));
    Label3 = makeLabel(this, "Label3", QStringLiteral("邮件：") + supportMailAddress(),
                       QRect(52, 144, 150, 12));
    Label2->installEventFilter(this);
    Label3->installEventFilter(this);

    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(96, 184, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TAbout::Button1Click);

    // The only control that takes the focus, so it is first in the tab order.
    Button1->setFocus();
}

TAbout::~TAbout() = default;

void TAbout::Label2Click()
{
    openHomePage();
}

void TAbout::Label3Click()
{
    writeToAuthor();
}

void TAbout::Button1Click()
{
    close();
}

bool TAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label2)
            Label2Click();
        else if (watched == Label3)
            Label3Click();
    }
    return QDialog::eventFilter(watched, event);
}

void TAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The design gives the outer size; the frame is only known once the window is mapped.
    if (!outerSizeFixed_) {
        outerSizeFixed_ = true;
        const QSize frame = frameGeometry().size() - size();
        if (frame.width() > 0 || frame.height() > 0)
            resize(aboutOuterWidth - frame.width(), aboutOuterHeight - frame.height());
        // Centred on the main window, now that the outer size is right.
        if (QWidget* owner = parentWidget()) {
            QRect box = frameGeometry();
            box.moveCenter(owner->window()->frameGeometry().center());
            move(box.topLeft());
        }
    }
}

} // namespace vantelle
