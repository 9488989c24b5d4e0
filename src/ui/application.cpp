// The central failure handler, the error box and the locale's decimal separator.
#include "ui/application.h"

#include "core/failure.h"
#include "core/hints.h"
#include "core/number_text.h"
#include "layout/front_end_words.h"
#include "platform/decimal_separator.h"
#include "ui/translations.h"

#include <QEvent>
#include <QMessageBox>

namespace clubdeco::ui {

namespace {

void showFailureBox(const QString& text, const QString& hint) {
    const auto box = MakeFailureBox(text, QApplication::activeWindow(), hint);
    box->exec();
}

void showNoticeBox(const QString& text) {
    const auto box = MakeNoticeBox(text, QApplication::activeWindow());
    box->exec();
}

} // namespace

QString FailureText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        return message + u'.';
    }
    return message;
}

std::unique_ptr<QMessageBox> MakeFailureBox(const QString& text, QWidget* parent,
                                            const QString& hint) {
    // The program gives itself no title: the box shows the platform's default one.
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical,
                                             QGuiApplication::applicationDisplayName(), text,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    // The message stays exactly as it is; the hint goes below it, in words a decorator uses.
    if (!hint.isEmpty()) {
        box->setInformativeText(hint);
    }
    return box;
}

std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& text, QWidget* parent) {
    auto box = MakeFailureBox(text, parent);
    box->setIcon(QMessageBox::Information);
    return box;
}

QString FailureHintText(const std::exception& failure) {
    const auto* computed = dynamic_cast<const TFailure*>(&failure);
    if (computed == nullptr) {
        return {};
    }
    return QString::fromStdString(FailureHint(*computed, WindowEntryNames, DecimalSeparator()));
}

void ApplyDecimalSeparator(const QLocale& locale) {
    try {
        SetDecimalSeparator(locale.decimalPoint().toStdString());
    } catch (const TFailure&) {
        SetDecimalSeparator(".");
    }
}

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), failureSink_(showFailureBox), noticeSink_(showNoticeBox) {
    // Messages ask for tiles and pieces through the window's menus, not the command line's
    // options.
    SetFrontEnd(TFrontEnd::Window);
    readDecimalSeparator();
}

TApplication* TApplication::instance() {
    return dynamic_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::handleFailure(const std::exception& failure) {
    failureSink_(FailureText(WindowMessage(failure)), WindowHint(FailureHintText(failure)));
}

void TApplication::setFailureSink(FailureSink sink) {
    failureSink_ = sink ? std::move(sink) : FailureSink(showFailureBox);
}

void TApplication::showNotice(const QString& message) {
    noticeSink_(FailureText(WindowText(message)));
}

void TApplication::setNoticeSink(NoticeSink sink) {
    noticeSink_ = sink ? std::move(sink) : NoticeSink(showNoticeBox);
}

void TApplication::setLocaleSource(LocaleSource source) {
    localeSource_ = std::move(source);
    readDecimalSeparator();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        handleFailure(failure);
    }
    return false;
}

bool TApplication::event(QEvent* event) {
    // Qt sends this where the platform announces a change of the regional settings.
    if (event->type() == QEvent::LocaleChange) {
        readDecimalSeparator();
    }
    return QApplication::event(event);
}

void TApplication::readDecimalSeparator() {
    if (localeSource_) {
        ApplyDecimalSeparator(localeSource_());
        return;
    }
    // The C library's separator, as the command line reads it: Qt's own locale data differ
    // from glibc's for some locales (ar_EG, fa_IR), and the window and the command line must
    // read the same entries alike.
    try {
        SetDecimalSeparator(SystemDecimalSeparator());
    } catch (const TFailure&) {
        SetDecimalSeparator(".");
    }
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        if (TApplication* app = TApplication::instance()) {
            app->handleFailure(failure);
        } else {
            showFailureBox(FailureText(WindowMessage(failure)),
                           WindowHint(FailureHintText(failure)));
        }
    }
}

} // namespace clubdeco::ui
