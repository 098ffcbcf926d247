// The main window's colour slots: the change handling of the seven edits and the preview.
#include "app/main_form.h"

#include <QLabel>

#include "platform/ansi_text.h"
#include "platform/app_shell.h"
#include "slots/colour_text.h"

namespace vantelle {

void TMainForm::connectSlots()
{
    for (SlotControls& c : Slots) {
        TEdit* edit = c.edit;
        // Guarded, so a conversion error is shown inside the setting of the text and
        // whoever set it carries on.
        connect(edit, &QLineEdit::textChanged, this, guarded([this, edit] { FaceChange(edit); }));
    }
}

void TMainForm::FaceChange(TEdit* Sender)
{
    // Counted and cut in ANSI bytes: a Chinese character takes two of the seven.
    const std::string ansi = ToAnsi(Sender->text());
    std::optional<Rgb> rgb;
    try {
        rgb = ColorTextToRgb(ansi);
    } catch (const ConvertError& e) {
        // The message quotes the piece as ANSI bytes; the display takes UTF-8.
        throw ConvertError(FromAnsi(e.what()).toStdString());
    }
    if (!rgb)
        return;
    const int slot = Sender->Tag;
    if (!isSlot(slot))
        return;
    SlotControls& c = slotControls(slot);
    c.red->setText(QString::number(rgb->red));
    c.green->setText(QString::number(rgb->green));
    c.blue->setText(QString::number(rgb->blue));
    PaintPreviewSlot(rgb->red, rgb->green, rgb->blue, slot);
}

QString TMainForm::RgbToColorText(int red, int green, int blue) const
{
    return QString::fromStdString(vantelle::RgbToColorText(red, green, blue));
}

void TMainForm::PaintPreviewSlot(int red, int green, int blue, int slot)
{
    if (!isSlot(slot))
        return;
    const QColor colour(red & 255, green & 255, blue & 255);
    for (TShape* s : slotControls(slot).shapes)
        s->setBrushColor(colour);
}

SlotTexts TMainForm::slotTexts() const
{
    SlotTexts texts;
    for (std::size_t i = 0; i < Slots.size(); ++i)
        texts[i] = ToAnsi(Slots[i].edit->text());
    return texts;
}

} // namespace vantelle
