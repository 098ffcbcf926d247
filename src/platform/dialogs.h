// The modal dialogs the windows open, behind one seam: a DialogProvider answers them. The
// default provider shows Qt's dialogs; tests install one that answers without a person.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace vantelle {

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // Each returns nothing (or an empty list) when the user cancels.
    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial, bool fullOpen) = 0;
    virtual std::optional<QString> openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual QStringList openFiles(QWidget* parent, const QString& title, const QString& filter) = 0;
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& caption) = 0;
};

// The provider in use; never null.
DialogProvider& Dialogs();
// Installs a provider (null puts the default back) and returns the one it replaces.
std::unique_ptr<DialogProvider> SetDialogProvider(std::unique_ptr<DialogProvider> provider);

// Turns a filter of the form "caption|*.a;*.b" into Qt's "caption (*.a *.b)".
QString QtFileFilter(const QString& filter);

// The colour dialog the windows share: Color goes in and comes out, Execute() opens it.
class TColorDialog {
public:
    QColor Color = Qt::black;
    bool FullOpen = true; // open with the custom colour part expanded
    bool Execute(QWidget* parent = nullptr);
};

// The open-file dialog, single or multi-select: Execute() fills FileName and Files.
class TOpenDialog {
public:
    QString Title;
    QString Filter;
    bool AllowMultiSelect = false;
    QString FileName;
    QStringList Files;
    bool Execute(QWidget* parent = nullptr);
};

// The folder-browse dialog: the whole tree, nothing selected at first.
std::optional<QString> SelectDirectory(QWidget* parent, const QString& caption);

} // namespace vantelle
