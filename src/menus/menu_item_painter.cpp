#include "menus/menu_item_painter.h"

#include <QMenu>
#include <QPainter>
#include <QPolygon>
#include <QStyleOptionMenuItem>

namespace vantelle {

namespace {

// A rectangle given by its edges, the right and bottom edges exclusive.
struct Edges {
    int left, top, right, bottom;
};

// Fills a rectangle the way the menus of the classic desktop do: a one-pixel outline in the
// pen colour just inside the edges, the inside in the brush colour, nothing at x == right or
// y == bottom. A null colour leaves that part alone (no pen, hollow brush).
void rectangle(QPainter& p, const Edges& e, const QColor& pen, const QColor& brush)
{
    const int w = e.right - e.left;
    const int h = e.bottom - e.top;
    if (w <= 0 || h <= 0)
        return;
    if (brush.isValid() && w > 2 && h > 2)
        p.fillRect(e.left + 1, e.top + 1, w - 2, h - 2, brush);
    if (pen.isValid()) {
        p.fillRect(e.left, e.top, w, 1, pen);
        p.fillRect(e.left, e.bottom - 1, w, 1, pen);
        p.fillRect(e.left, e.top, 1, h, pen);
        p.fillRect(e.right - 1, e.top, 1, h, pen);
    } else if (brush.isValid()) {
        p.fillRect(e.left, e.top, w, h, brush);
    }
}

QRect toQRect(const Edges& e)
{
    return QRect(e.left, e.top, e.right - e.left, e.bottom - e.top);
}

// The text pass: caption left-aligned at the top of t, shortcut right-aligned at its right
// edge, both with the mnemonic underlined and clipped to t. When cells is a valid colour the
// character cells are painted in it first (the opaque background mode); otherwise the text
// goes straight onto what is there.
void drawTexts(QPainter& p, const Edges& t, const QString& caption, const QString& shortcut,
               const QColor& colour, const QColor& cells)
{
    const QRect box = toQRect(t);
    if (box.isEmpty())
        return;
    p.save();
    p.setClipRect(box, Qt::IntersectClip);
    p.setPen(colour);
    if (cells.isValid()) {
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(cells);
    } else {
        p.setBackgroundMode(Qt::TransparentMode);
    }
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
    p.drawText(box,
               Qt::AlignRight | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextIncludeTrailingSpaces,
               shortcut);
    p.restore();
}

} // namespace

void N1AdvancedDrawItem(QPainter& canvas, const MenuItemInfo& item, const QRect& rect, int state,
                        const QFont& font)
{
    const Edges r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    const Edges strip{r.left, r.top, menuStripRight, r.bottom};
    const Edges back{r.left + 20, r.top, r.right, r.bottom};
    Edges text{r.left + 22, r.top + 3, r.right - 2, r.bottom};

    const bool selected = state & MenuStateSelected;
    const bool disabled = state & MenuStateDisabled;
    const bool checked = state & MenuStateChecked;
    const bool isDefault = state & MenuStateDefault;

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setRenderHint(QPainter::TextAntialiasing, true);
    canvas.setFont(font);

    rectangle(canvas, strip, menu_colours::strip, menu_colours::strip);

    const QString caption = item.caption;
    const QString shortcut = item.shortcutText + menuShortcutPadding;

    // Once the default item's shadow has been drawn without a background, the texts after it
    // are drawn the same way.
    bool transparent = false;
    auto defaultStep = [&] {
        text.left += 1; text.top += 1; text.right += 1; text.bottom += 1;
        transparent = true;
        drawTexts(canvas, text, caption, shortcut, menu_colours::strip, QColor());
        text.left -= 1; text.top -= 1; text.right -= 1; text.bottom -= 1;
    };

    if (selected && !disabled) {
        rectangle(canvas, r, menu_colours::selectedFrame, menu_colours::selectedFill);
        if (isDefault)
            defaultStep();
        drawTexts(canvas, text, caption, shortcut, menu_colours::ink,
                  transparent ? QColor() : menu_colours::selectedFill);
    } else if (selected) {
        // Hollow brush: only the frame; what was there before stays.
        rectangle(canvas, r, menu_colours::selectedFrame, QColor());
        transparent = true;
        if (isDefault)
            defaultStep();
        drawTexts(canvas, text, caption, shortcut, menu_colours::strip, QColor());
    } else {
        rectangle(canvas, back, menu_colours::background, menu_colours::background);
        if (caption == QLatin1String("-")) {
            const int y = back.top + (back.bottom - back.top) / 2;
            if (back.right > back.left)
                canvas.fillRect(back.left, y, back.right - back.left, 1, menu_colours::ink);
        } else {
            if (isDefault)
                defaultStep();
            drawTexts(canvas, text, caption, shortcut,
                      disabled ? menu_colours::strip : menu_colours::ink,
                      transparent ? QColor() : menu_colours::background);
        }
    }

    if (checked) {
        const int l = r.left;
        const int y = r.top;
        QPen pen(menu_colours::ink, 2);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        canvas.setPen(pen);
        canvas.setBrush(Qt::NoBrush);
        if (item.radioItem) {
            const QPolygon arrow({QPoint(l + 5, y + 7), QPoint(l + 10, y + 7), QPoint(l + 10, y + 4),
                                  QPoint(l + 15, y + 9), QPoint(l + 10, y + 14), QPoint(l + 10, y + 11),
                                  QPoint(l + 5, y + 11), QPoint(l + 5, y + 6)});
            canvas.drawPolyline(arrow);
        } else {
            const QPolygon tick({QPoint(l + 4, y + 8), QPoint(l + 8, y + 12),
                                 QPoint(strip.right - 4, y + 4)});
            canvas.drawPolyline(tick);
        }
    }

    canvas.restore();
}

void N1MeasureItem(const MenuItemInfo&, int& width, int&)
{
    width += menuExtraWidth;
}

namespace {

MenuItemInfo itemInfo(const QStyleOptionMenuItem& option)
{
    MenuItemInfo info;
    if (option.menuItemType == QStyleOptionMenuItem::Separator) {
        info.caption = QStringLiteral("-");
    } else {
        // QMenu hands over the caption and the shortcut's text joined by a tab.
        const qsizetype tab = option.text.indexOf(QLatin1Char('\t'));
        info.caption = tab < 0 ? option.text : option.text.left(tab);
        info.shortcutText = tab < 0 ? QString() : option.text.mid(tab + 1);
    }
    info.radioItem = option.checkType == QStyleOptionMenuItem::Exclusive;
    return info;
}

int drawState(const QStyleOptionMenuItem& option)
{
    int state = 0;
    if (option.state & QStyle::State_Selected)
        state |= MenuStateSelected;
    if (!(option.state & QStyle::State_Enabled))
        state |= MenuStateDisabled;
    if (option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked)
        state |= MenuStateChecked;
    if (option.menuItemType == QStyleOptionMenuItem::DefaultItem)
        state |= MenuStateDefault;
    return state;
}

} // namespace

TMenuItemStyle::TMenuItemStyle(QObject* parent)
{
    setParent(parent);
}

void TMenuItemStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    if (element == CE_MenuItem && painter) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            // Scrollers and tear-offs are the base style's; every real row, separators
            // included, is ours.
            if (item->menuItemType != QStyleOptionMenuItem::Scroller
                && item->menuItemType != QStyleOptionMenuItem::TearOff
                && item->menuItemType != QStyleOptionMenuItem::EmptyArea) {
                N1AdvancedDrawItem(*painter, itemInfo(*item), item->rect, drawState(*item),
                                   item->font);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize TMenuItemStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                       const QSize& size, const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem)
        return result;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item)
        return result;
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        result.setHeight(menuSeparatorHeight);
    int width = result.width();
    int height = result.height();
    N1MeasureItem(itemInfo(*item), width, height);
    return QSize(width, height);
}

void TMenuItemStyle::applyTo(QMenu* menu)
{
    if (menu)
        menu->setStyle(this);
}

} // namespace vantelle
