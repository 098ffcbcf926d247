#pragma once
// The program's own flat look for the items of the main window's drop-down menus: a grey
// strip down the left edge, white rows, black separator lines and a pale blue box with a dark
// blue frame about the selected row.
//
// N1AdvancedDrawItem paints one item onto any QPainter, so the look can be checked on a
// QImage; TMenuItemStyle plugs it and N1MeasureItem into real QMenus.

#include <QColor>
#include <QFont>
#include <QProxyStyle>
#include <QRect>
#include <QString>

class QMenu;
class QPainter;

namespace vantelle {

// What the drawing reads from a menu item.
struct MenuItemInfo {
    QString caption;       // shown as is; "&" marks the mnemonic; "-" makes a separator
    QString shortcutText;  // the shortcut's display text ("F1"), empty when there is none
    bool radioItem = false;
};

// Owner-draw state flags; only these four change the drawing.
enum MenuDrawState : int {
    MenuStateSelected = 1,
    MenuStateDisabled = 4,
    MenuStateChecked = 8,
    MenuStateDefault = 32,
};

namespace menu_colours {
inline const QColor strip{192, 192, 192};     // strip, disabled text, default-item shadow
inline const QColor background{255, 255, 255};
inline const QColor selectedFill{230, 230, 255};
inline const QColor selectedFrame{0, 0, 200};
inline const QColor ink{0, 0, 0};              // text, separator line, check marks
} // namespace menu_colours

// Right edge (exclusive, in the drop-down's own coordinates) of the grey strip. It is an
// absolute x, not an offset from the item's left edge.
inline constexpr int menuStripRight = 20;
// Extra width given to every item beyond the style's own measure.
inline constexpr int menuExtraWidth = 30;
// Height of a separator row.
inline constexpr int menuSeparatorHeight = 8;
// Appended to every shortcut text so the visible shortcut keeps clear of the right edge.
inline const QString menuShortcutPadding = QStringLiteral("    ");

// Paints one item into rect (the item's row, in the drop-down's coordinates) with font as the
// menu font. state is a combination of MenuDrawState flags; other bits are ignored. The
// painter's state is restored afterwards.
void N1AdvancedDrawItem(QPainter& canvas, const MenuItemInfo& item, const QRect& rect, int state,
                        const QFont& font);

// Adds the extra width to the size the style proposes for an item and leaves the height.
void N1MeasureItem(const MenuItemInfo& item, int& width, int& height);

// A proxy style that draws the items of a drop-down menu with N1AdvancedDrawItem and measures
// them with N1MeasureItem. Everything else (frames, the menu bar, scrollers) is left to the
// base style. Set it on each drop-down QMenu, not on the menu bar.
class TMenuItemStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TMenuItemStyle(QObject* parent = nullptr);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

    // Puts the style on menu (and keeps it alive as long as the menu's parent chain needs it).
    void applyTo(QMenu* menu);
};

} // namespace vantelle
