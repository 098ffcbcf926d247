/*
 * Puts every modal dialog the windows open behind one replaceable DialogProvider, kept in a
 * function-local static that starts as QtDialogs, a provider showing Qt's own non-native dialogs.
 * TColorDialog, TOpenDialog and SelectDirectory always ask through Dialogs(), so a provider
 * installed with SetDialogProvider answers them all, and a cancel leaves their fields unchanged.
 */
#include "platform/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

namespace vantelle {

namespace {

class QtDialogs final : public DialogProvider {
public:
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial, bool fullOpen) override
    {
        QColorDialog dialog(initial, parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        Q_UNUSED(fullOpen); // Qt's dialog always shows its custom colour part
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.currentColor();
    }

    std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter) override
    {
        const QString file = QFileDialog::getOpenFileName(parent, title, QString(), QtFileFilter(filter));
        // Qt gives an empty name on cancel, which becomes nothing here.
        if (file.isEmpty())
            return std::nullopt;
        return file;
    }

    QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) override
    {
        return QFileDialog::getOpenFileNames(parent, title, QString(), QtFileFilter(filter));
    }

    std::optional<QString> chooseFolder(QWidget* parent, const QString& caption) override
    {
        const QString folder = QFileDialog::getExistingDirectory(parent, caption, QString());
        if (folder.isEmpty())
            return std::nullopt;
        return folder;
    }
};

std::unique_ptr<DialogProvider>& Current()
{
    // Built on the first call. Afterwards only SetDialogProvider replaces it.
    static std::unique_ptr<DialogProvider> provider = std::make_unique<QtDialogs>();
    return provider;
}

} // namespace

DialogProvider& Dialogs()
{
    return *Current();
}

std::unique_ptr<DialogProvider> SetDialogProvider(std::unique_ptr<DialogProvider> provider)
{
    // The old provider is moved out first, and an empty argument gets a fresh QtDialogs, so
    // Current() never stays null.
    std::unique_ptr<DialogProvider> previous = std::move(Current());
    Current() = provider ? std::move(provider) : std::make_unique<QtDialogs>();
    return previous;
}

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    // Captions and patterns alternate, so "Images|*.png;*.jpg|All|*.*" gives "Images (*.png
    // *.jpg);;All (*.*)". A trailing caption with no pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return result.join(QStringLiteral(";;"));
}

bool TColorDialog::Execute(QWidget* parent)
{
    const std::optional<QColor> chosen = Dialogs().chooseColor(parent, Color, FullOpen);
    if (!chosen)
        return false;
    // Color only changes on acceptance. A cancel keeps the colour passed in.
    Color = *chosen;
    return true;
}

bool TOpenDialog::Execute(QWidget* parent)
{
    if (AllowMultiSelect) {
        const QStringList chosen = Dialogs().openFiles(parent, Title, Filter);
        if (chosen.isEmpty())
            return false;
        Files = chosen;
        // FileName is the first pick, and Files is set in both modes, with a single pick giving a
        // one-item list.
        FileName = chosen.front();
        return true;
    }
    const std::optional<QString> chosen = Dialogs().openFile(parent, Title, Filter);
    if (!chosen)
        return false;
    FileName = *chosen;
    Files = QStringList{*chosen};
    return true;
}

std::optional<QString> SelectDirectory(QWidget* parent, const QString& caption)
{
    return Dialogs().chooseFolder(parent, caption);
}

} // namespace vantelle
