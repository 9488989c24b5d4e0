#include "ui/status_text.h"

#include "core/decimal_text.h"
#include "core/number_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace clubdeco::ui {

namespace {

// lupdate files a tr() outside a class under its namespace: the texts are looked up there.
QString tr(const char* text) {
    return QCoreApplication::translate("clubdeco::ui", text);
}

} // namespace

QString MillimetreText(double mm) {
    // FixedText writes a point whatever the locale; the window shows the user's separator.
    QString text = QString::fromStdString(FixedText(mm, 2));
    text.replace('.', QString::fromStdString(DecimalSeparator()));
    return text + " mm";
}

QString PagesText(int pages) {
    return pages == 1 ? tr("1 page") : tr("%1 pages").arg(pages);
}

QString SavedText(const QString& path, int pages) {
    const QString name = QFileInfo(path).fileName();
    return pages > 0 ? tr("Saved %1, %2").arg(name, PagesText(pages)) : tr("Saved %1").arg(name);
}

QString SavedText(const QString& path, int pages, const std::vector<std::string>& cutFiles) {
    const QString saved = SavedText(path, pages);
    if (cutFiles.empty()) {
        return saved;
    }
    if (cutFiles.size() == 1) {
        return tr("%1; cut lines in %2")
            .arg(saved, QFileInfo(QFile::decodeName(cutFiles.front().c_str())).fileName());
    }
    return tr("%1; cut lines in %2 files beside it").arg(saved).arg(cutFiles.size());
}

QString PrintedText(const QString& job, const QString& printer, int pages) {
    return tr("Printed %1 on %2, %3").arg(job, printer, PagesText(pages));
}

} // namespace clubdeco::ui
