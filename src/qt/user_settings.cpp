#include "qt/user_settings.h"

#include "core/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace clubdeco {

namespace {

// Where QSettings keeps the user's native settings on this system, named before it is
// opened: QSettings reads the file as soon as it is made.
QString settingsPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/clubdeco/clubdeco.conf";
}

std::string quoted(const QString& path) {
    return "'" + path.toStdString() + "'";
}

// Why the file cannot be written, in the system's words where it has some.
std::string whyNotWritten(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir()) {
        return "it is a folder";
    }
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return QFileInfo::exists(folder) ? "its folder " + quoted(folder) + " is not a folder"
                                         : "its folder " + quoted(folder) + " cannot be made";
    }
    QFile probe(path);
    if (file.exists() && !probe.open(QIODevice::Append)) {
        return probe.errorString().toStdString();
    }
    if (!file.exists() && !QFileInfo(folder).isWritable()) {
        return "its folder " + quoted(folder) + " is not writable";
    }
    return "the file system refused it";
}

} // namespace

std::unique_ptr<QSettings> UserSettings() {
    const QString path = settingsPath();
    const QFileInfo file(path);
    // isFile follows a link, and is false for FIFOs, sockets and devices.
    if (file.exists() && !file.isFile()) {
        TFailure failure("The settings file " + quoted(path) + " is not a regular file");
        failure.setHint("remove or rename it; clubdeco makes a new one");
        throw failure;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void SyncUserSettings(QSettings& settings) {
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw TFailure("Cannot write the settings file " + quoted(settings.fileName()) + ": " +
                       whyNotWritten(settings.fileName()));
    }
}

} // namespace clubdeco
