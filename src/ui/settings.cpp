// The user's settings and the suggested file names.
#include "ui/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace clubdeco::ui {

namespace {

const char* const FolderKey = "files/folder";

// One entry as a part of a file name. Long entries are cut: a name must stay well below the
// 255 bytes most file systems allow.
QString namePart(QString text, const QString& separator) {
    text = text.trimmed();
    if (!separator.isEmpty() && separator != ".") {
        text.replace(separator, ".");
    }
    QString part;
    for (const QChar c : text) {
        const bool safe = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                          (c >= u'A' && c <= u'Z') || c == u'.' || c == u'-' || c == u'+';
        part += safe ? c : QChar(u'_');
    }
    constexpr int Longest = 40;
    return part.isEmpty() ? QString("_") : part.left(Longest);
}

} // namespace

QString SuggestedFileName(const QString& diameter1, const QString& diameter2,
                          const QString& distance, const QString& separator,
                          const QString& extension) {
    return "club-" + namePart(diameter1, separator) + "-" + namePart(diameter2, separator) + "-" +
           namePart(distance, separator) + "." + extension;
}

QString RememberedFolder() {
    const QString folder = UserSettings()->value(FolderKey).toString();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

void RememberFolderOf(const QString& file) {
    UserSettings()->setValue(FolderKey, QFileInfo(file).absolutePath());
}

} // namespace clubdeco::ui
