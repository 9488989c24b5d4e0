#include "qt/user_settings.h"

#include "core/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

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

// Why the missing folder `folder` was not made, in the system's words ("Permission denied",
// "Not a directory" for a file on the way); made now, it was not there (a link's target's
// folder is never made for it).
std::string whyNoFolder(const QString& folder) {
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    return error ? "its folder " + quoted(folder) + " cannot be made: " + error.message()
                 : "its folder " + quoted(folder) + " did not exist";
}

// Why the file cannot be written, in the system's words where it has some. `links` bounds
// the links followed.
std::string whyNotWritten(const QString& path, int links = 0) {
    const QFileInfo file(path);
    if (file.isSymLink() && links < 8) {
        // The settings are written where the link points.
        return "it links to " + quoted(file.symLinkTarget()) + ": " +
               whyNotWritten(file.symLinkTarget(), links + 1);
    }
    if (file.isDir()) {
        return "it is a folder";
    }
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        return QFileInfo::exists(folder) ? "its folder " + quoted(folder) + " is not a folder"
                                         : whyNoFolder(folder);
    }
    QFile probe(path);
    if (file.exists() && !probe.open(QIODevice::Append)) {
        return probe.errorString().toStdString();
    }
    // The file is replaced by a new one written beside it: its folder must take new files.
    if (!QFileInfo(folder).isWritable()) {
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
    // QSettings would read nothing from a file it may not open, and the corrections stored
    // there would be taken for none: prints would go out uncorrected without a word.
    if (file.exists()) {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) {
            throw TFailure("Cannot read the settings file " + quoted(path) + ": " +
                           probe.errorString().toStdString());
        }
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
