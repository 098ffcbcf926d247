/*
 * Builds the fixed-size main window: a white client area with table-placed coloured shapes, a
 * group box holding seven slot rows of caption, edit, button and three hidden red, green and blue
 * labels, two dock strips, a timer, and a menu bar whose actions call member handlers.
 * Construction order sets both stacking and wiring: shapes first, then the slot rows that collect
 * them, then the menu, the connections and FormCreate. Each edit shows its own name until
 * showEvent calls FormShow, which rewrites it from the hidden labels. On the first show the window
 * is also centred, and any error is held for takeShowError.
 */
#include "app/main_form.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "platform/app_shell.h"
#include "platform/convert.h"
#include "slots/slot_table.h"

namespace vantelle {

// Set by main to the form it owns. The destructor clears it only while it still points at that
// form.
TMainForm* MainForm = nullptr;

// The family list is a fallback chain: Qt takes the first family it finds installed. The size is
// given in pixels rather than points.
QFont MainFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(12);
    return font;
}

namespace {

// Stand-ins for the system colours the shapes carry before the first show repaints them.
enum class Design { Light3D, BtnHighlight, BtnShadow, WindowText, BtnText, Track };

struct ShapeDesign {
    int left, top, width, height;
    Design colour;
    int slot;
};

// Shape1..Shape34: bounds in the client area, design colour and slot.
constexpr ShapeDesign kShapeDesign[TMainForm::kShapeCount] = {
    {240, 32, 121, 13, Design::Light3D, 4},       {240, 44, 13, 97, Design::Light3D, 4},
    {252, 44, 97, 13, Design::BtnHighlight, 3},   {252, 56, 13, 73, Design::BtnHighlight, 3},
    {348, 44, 13, 97, Design::BtnShadow, 5},      {252, 128, 97, 13, Design::BtnShadow, 5},
    {240, 140, 133, 13, Design::WindowText, 6},   {360, 32, 13, 109, Design::WindowText, 6},
    {264, 56, 85, 73, Design::Light3D, 1},        {240, 284, 121, 13, Design::Light3D, 4},
    {240, 296, 13, 97, Design::Light3D, 4},       {252, 296, 97, 13, Design::BtnHighlight, 3},
    {252, 308, 13, 73, Design::BtnHighlight, 3},  {348, 296, 13, 97, Design::BtnShadow, 5},
    {252, 380, 97, 13, Design::BtnShadow, 5},     {240, 392, 133, 13, Design::WindowText, 6},
    {360, 284, 13, 109, Design::WindowText, 6},   {264, 308, 85, 73, Design::Light3D, 1},
    {300, 72, 13, 13, Design::BtnText, 2},        {288, 84, 37, 13, Design::BtnText, 2},
    {276, 96, 62, 13, Design::BtnText, 2},        {300, 352, 13, 13, Design::BtnText, 2},
    {288, 340, 37, 13, Design::BtnText, 2},       {276, 328, 62, 13, Design::BtnText, 2},
    {240, 152, 121, 13, Design::Light3D, 4},      {240, 164, 13, 57, Design::Light3D, 4},
    {252, 164, 97, 13, Design::BtnHighlight, 3},  {252, 176, 13, 33, Design::BtnHighlight, 3},
    {348, 164, 13, 57, Design::BtnShadow, 5},     {252, 208, 97, 13, Design::BtnShadow, 5},
    {240, 220, 133, 13, Design::WindowText, 6},   {360, 152, 13, 69, Design::WindowText, 6},
    {264, 176, 85, 33, Design::Light3D, 1},       {240, 232, 133, 53, Design::Track, 7},
};

// The order in which each slot's shapes are recoloured.
const std::vector<int> kSlotShapes[7] = {
    {9, 33, 18},
    {19, 20, 21, 22, 23, 24},
    {3, 4, 27, 28, 12, 13},
    {1, 2, 25, 26, 10, 11},
    {5, 6, 29, 30, 14, 15},
    {8, 7, 32, 31, 17, 16},
    {34},
};

// Reads the application palette at the moment of the call, so shapes take the palette current when
// buildShapes runs. Track alone is a fixed grey of 224, 224, 224 whatever the palette.
QColor DesignColour(Design d)
{
    const QPalette palette = QApplication::palette();
    switch (d) {
    case Design::Light3D: return palette.color(QPalette::Midlight);
    case Design::BtnHighlight: return palette.color(QPalette::Light);
    case Design::BtnShadow: return palette.color(QPalette::Dark);
    case Design::WindowText: return palette.color(QPalette::WindowText);
    case Design::BtnText: return palette.color(QPalette::ButtonText);
    case Design::Track: return QColor(224, 224, 224);
    }
    // Reached only if d holds a value outside the enum, since every enumerator returns inside the
    // switch.
    return Qt::white;
}

// All positions are in GroupBox1's coordinates. Each caption ends where the edits begin at x = 60:
// 24 + 36 for the short captions, 12 + 48 for rows 4, 6 and 7.
struct SlotRow {
    const char* caption;
    int labelLeft, labelTop, labelWidth;
    int editTop;
    int buttonTop;
};

// Inside GroupBox1, in slot order.
constexpr SlotRow kSlotRows[7] = {
    {"表面：", 24, 28, 36, 25, 24},   {"箭头：", 24, 80, 36, 77, 72},   {"亮边：", 24, 132, 36, 129, 128},
    {"3D亮边：", 12, 184, 48, 181, 180}, {"阴影：", 24, 240, 36, 237, 236}, {"3D暗边：", 12, 292, 48, 289, 288},
    {"滚动区：", 12, 344, 48, 341, 340},
};

} // namespace

// Client must exist before the shapes, which it parents. buildSlots needs both GroupBox1 and the
// already built shapes, because it parents its controls to the group box and collects shape
// pointers. The connections come only after every action and control they name exists.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(ApplicationTitle());
    // Fixed single border: system menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(MainFont());

    Client = new QWidget(this);
    Client->setObjectName(QStringLiteral("Client"));
    Client->setFixedSize(kClientWidth, kClientHeight);
    // The palette is copied, changed and set back. Without setAutoFillBackground a child widget
    // does not paint its Window colour, and the client area would not come out white.
    QPalette white = Client->palette();
    white.setColor(QPalette::Window, Qt::white);
    Client->setPalette(white);
    Client->setAutoFillBackground(true);
    setCentralWidget(Client);

    // Created first, so they lie below everything else; among themselves by number.
    buildShapes();

    GroupBox1 = new QGroupBox(QStringLiteral("[ 颜色设置 ]"), Client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The box starts at y = 32, the same top as the first shapes, and reaches y = 405.
    GroupBox1->setGeometry(12, 32, 205, 373);
    buildSlots();

    TBDock1 = new QWidget(Client);
    TBDock1->setObjectName(QStringLiteral("TBDock1"));
    TBDock1->setGeometry(0, 0, kClientWidth, 25);
    TBDock4 = new QWidget(Client);
    TBDock4->setObjectName(QStringLiteral("TBDock4"));
    TBDock4->setGeometry(0, 431, kClientWidth, 9);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Parented to the form, so it is destroyed with it. It is started only at the end of
    // construction, after its timeout is connected.
    Timer1->setInterval(500);

    OpenDialog1.Title = QStringLiteral("请选择目标网页");
    OpenDialog1.Filter = QStringLiteral("超文本文件(*.html,*.htm)|*.html;*.htm");
    SaveDialog1.Title = QStringLiteral("请选择要应用到的网页");
    // Both dialogs share one filter. Only the save dialog lets several pages be chosen at once.
    SaveDialog1.Filter = OpenDialog1.Filter;
    SaveDialog1.AllowMultiSelect = true;
    ColorDialog.FullOpen = true;

    buildMenu();
    buildMaskBar();
    applyMenuItemStyle();
    connectSlots();
    connectChoosing();
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));
    Timer1->start();

    // The window takes exactly the menu bar and the client area, and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();
}

// Checking the pointer first keeps a form from clearing a global that now points at another form.
TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

// Shapes is zero-based while the names are one-based: Shapes[0] becomes Shape1, placed from
// kShapeDesign[0].
void TMainForm::buildShapes()
{
    for (int i = 0; i < kShapeCount; ++i) {
        const ShapeDesign& d = kShapeDesign[i];
        auto* s = new TShape(Client);
        s->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        s->setGeometry(d.left, d.top, d.width, d.height);
        s->setBrushColor(DesignColour(d.colour));
        Shapes[static_cast<std::size_t>(i)] = s;
    }
}

// For each slot 1 to 7 this builds a row of controls, records them in slotControls and copies them
// into the named members. The named members and slotControls then point at the same widgets.
void TMainForm::buildSlots()
{
    TEdit** edits[7] = {&Face, &Arrow, &HighLight, &D3Light, &Shadow, &DarkShadow, &Track};
    QLabel** captions[7] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7};
    TSpeedButton** buttons[7] = {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4,
                                 &SpeedButton5, &SpeedButton6, &SpeedButton7};

    for (int slot = 1; slot <= 7; ++slot) {
        const SlotInfo& info = slotInfo(slot);
        const SlotRow& row = kSlotRows[slot - 1];
        SlotControls& c = slotControls(slot);
        // The conversion uses an explicit length, so editName need not end in a zero byte.
        const QString name = QString::fromLatin1(info.editName.data(), static_cast<qsizetype>(info.editName.size()));

        c.caption = new QLabel(QString::fromUtf8(row.caption), GroupBox1);
        c.caption->setObjectName(QStringLiteral("Label%1").arg(slot));
        c.caption->setGeometry(row.labelLeft, row.labelTop, row.labelWidth, 12);

        // Until the first show each edit holds its own name.
        c.edit = new TEdit(GroupBox1);
        c.edit->setObjectName(name);
        // Tag carries the slot number, 1 to 7, on the edit itself.
        c.edit->Tag = slot;
        c.edit->setGeometry(60, row.editTop, 101, 18);
        c.edit->setText(name);
        // Seven is the length of a "#RRGGBB" colour text.
        c.edit->setMaxAnsiLength(7);

        c.button = new TSpeedButton(GroupBox1);
        c.button->setObjectName(QStringLiteral("SpeedButton%1").arg(slot));
        c.button->setGeometry(172, row.buttonTop, 23, 22);
        c.button->setToolButtonStyle(Qt::ToolButtonIconOnly);

        QLabel** components[3] = {&c.red, &c.green, &c.blue};
        // The hidden labels hold the slot's default components as decimal text; FormShow reads
        // them back.
        const int defaults[3] = {info.defaultRed, info.defaultGreen, info.defaultBlue};
        const char* suffix[3] = {"_R", "_G", "_B"};
        for (int k = 0; k < 3; ++k) {
            auto* label = new QLabel(QString::number(defaults[k]), GroupBox1);
            label->setObjectName(name + QLatin1String(suffix[k]));
            label->hide();
            *components[k] = label;
        }

        // The numbers are one-based shape numbers as in the names. For example, slot 1 collects
        // Shape9, Shape33 and Shape18, in that order.
        for (int n : kSlotShapes[slot - 1])
            c.shapes.push_back(shape(n));

        *edits[slot - 1] = c.edit;
        *captions[slot - 1] = c.caption;
        *buttons[slot - 1] = c.button;
    }
    // Tab order: the edits in slot order.
    for (int slot = 1; slot < 7; ++slot)
        setTabOrder(slotControls(slot).edit, slotControls(slot + 1).edit);
}

void TMainForm::buildMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));

    auto menu = [this](const char* name, const char* caption) {
        QMenu* m = MainMenu1->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QLatin1String(name));
        // The menu's own action is named after the menu with "Item" appended, e.g. "F1Item".
        m->menuAction()->setObjectName(QLatin1String(name) + QLatin1String("Item"));
        return m;
    };
    auto item = [](QMenu* m, const char* name, const char* caption) {
        QAction* a = m->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto separator = [](QMenu* m, const char* name) {
        QAction* a = m->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };

    F1 = menu("F1", "文件(&F)");
    N1 = item(F1, "N1", "从网页中获取...");
    N2 = separator(F1, "N2");
    N3 = item(F1, "N3", "应用到网页...");
    N11 = item(F1, "N11", "应用到文件夹中的网页");
    N12 = item(F1, "N12", "同时写入现代浏览器样式");
    N12->setCheckable(true); // unchecked at every start; nothing is saved
    N4 = item(F1, "N4", "查看代码...");
    N5 = separator(F1, "N5");
    N6 = item(F1, "N6", "退出(&E)");

    T1 = menu("T1", "工具(&T)");
    W1 = item(T1, "W1", "颜色遮罩窗(&W)");

    N7 = menu("N7", "帮助(&H)");
    N8 = item(N7, "N8", "帮助主题...");
    N8->setShortcut(QKeySequence(Qt::Key_F1));
    A1 = item(N7, "A1", "关于(&A)");
    N9 = separator(N7, "N9");
    N10 = item(N7, "N10", "作者网站(&W)");
    M1 = item(N7, "M1", "给作者写信(&M)");

    // Maps each clickable action to its member handler. The separators and the checkable N12 take
    // no handler here.
    const std::pair<QAction*, void (TMainForm::*)()> handlers[] = {
        {N1, &TMainForm::N1Click},   {N3, &TMainForm::N3Click}, {N11, &TMainForm::N11Click},
        {N4, &TMainForm::N4Click},   {N6, &TMainForm::N6Click}, {W1, &TMainForm::W1Click},
        {N8, &TMainForm::N8Click},   {A1, &TMainForm::A1Click}, {N10, &TMainForm::N10Click},
        {M1, &TMainForm::M1Click},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, guarded([this, h = handler] { (this->*h)(); }));
}

void TMainForm::FormCreate()
{
    // Qt paints every widget through the window's back buffer already; the switch records it.
    DoubleBuffered = true;
}

// Runs on every non-spontaneous show, not only the first. Each such show resets the edits from
// whatever the hidden labels hold at that time.
void TMainForm::FormShow()
{
    for (int slot = 1; slot <= 7; ++slot) {
        SlotControls& c = slotControls(slot);
        const int red = StrToInt(c.red->text());
        const int green = StrToInt(c.green->text());
        const int blue = StrToInt(c.blue->text());
        // Differs from the design text, so FaceChange stores and paints the slot inside this call.
        c.edit->setText(RgbToColorText(red, green, blue));
    }
}

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore after minimising, so they
    // neither centre the window nor rerun FormShow.
    if (e->spontaneous())
        return;
    const bool first = !shown_;
    shown_ = true;
    if (first) {
        // The whole frame, title bar included, is centred on the primary screen's available area.
        // The step is skipped when there is no screen.
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            QRect frame = frameGeometry();
            frame.moveCenter(area.center());
            move(frame.topLeft());
        }
    }
    try {
        FormShow();
    } catch (...) {
        // The first show belongs to start-up, whose errors the entry point reports.
        if (first)
            showError_ = std::current_exception();
        else
            ReportCurrentException();
    }
}

// Exchanging with null hands the error over once; a second call returns null.
std::exception_ptr TMainForm::takeShowError()
{
    return std::exchange(showError_, nullptr);
}

// Ends the event loop, so app.exec returns in main and the program exits with 0.
void TMainForm::N6Click()
{
    QApplication::quit();
}

} // namespace vantelle
