// A single-line edit with the behaviour the colour slots rely on:
// - textChanged (QLineEdit's) runs synchronously inside setText and not at all when the
//   text is set to what it already holds;
// - MaxLength counts ANSI (GBK) bytes and limits only what the user types, pastes or drops:
//   text the program sets is never cut;
// - AutoSelect selects the whole text whenever the focus enters;
// - Tag carries the slot number.
#pragma once

#include <QLineEdit>
#include <QValidator>

namespace vantelle {

class TEdit;

// Fits a user's change into the byte limit. A change that keeps the text within the limit,
// or that only makes it shorter, passes; text the user inserted is cut, whole characters
// from its end, until the result fits; if nothing of it fits the change is refused.
class AnsiLengthValidator : public QValidator {
    Q_OBJECT
public:
    AnsiLengthValidator(TEdit* edit, int maxBytes);
    State validate(QString& input, int& pos) const override;

    // The rule itself, without an edit: `before` is the text before the change.
    static State fit(const QString& before, QString& after, int& pos, int maxBytes);

private:
    TEdit* edit_;
    int maxBytes_;
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    int Tag = 0;
    bool AutoSelect = true;

    // 0 means no limit.
    void setMaxAnsiLength(int bytes);
    int maxAnsiLength() const { return maxBytes_; }

    // True while the edit handles an event of its own (a key, a paste, a drop...): only then
    // does the validator limit the text.
    bool inUserInput() const { return userInputDepth_ > 0; }
    // The text as it was before the change being validated.
    const QString& textBeforeChange() const { return shownText_; }

protected:
    bool event(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    int maxBytes_ = 0;
    int userInputDepth_ = 0;
    QString shownText_;
    AnsiLengthValidator* validator_ = nullptr;
};

} // namespace vantelle
