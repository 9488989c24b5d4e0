// The user's settings and the suggested file names.
#include "ui/settings.h"

#include "layout/template_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace clubdeco::ui {

namespace {

// Read and written under this one key; changing it loses the folder users have already stored.
const char* const FolderKey = "files/folder";

} // namespace

QString SuggestedFileName(const QString& diameter1, const QString& diameter2,
                          const QString& distance, const QString& separator,
                          const QString& extension) {
    const TEntries entries{
        diameter1.toStdString(), diameter2.toStdString(), distance.toStdString(), {}};
    // The dot is added here, so `extension` comes without one: "svg", not ".svg".
    return QString::fromStdString(PatternName(entries, separator.toStdString())) + "." + extension;
}

QString RememberedFolder() {
    const QString folder = UserSettings()->value(FolderKey).toString();
    // Empty until a folder has been stored; a stored one may since have been deleted or unmounted.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can return a location that does not exist yet.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

void RememberFolderOf(const QString& file) {
    // Works on the path alone, so `file` need not exist: "/a/b/club.svg" stores "/a/b".
    UserSettings()->setValue(FolderKey, QFileInfo(file).absolutePath());
}

} // namespace clubdeco::ui
