// The central failure handler, the error box and the locale's decimal separator.
#include "ui/application.h"

#include "core/failure.h"
#include "core/hints.h"
#include "core/number_text.h"

#include <QEvent>
#include <QMessageBox>

namespace clubdeco::ui {

namespace {

void showFailureBox(const QString& text, const QString& hint) {
    const auto box = MakeFailureBox(text, QApplication::activeWindow(), hint);
    box->exec();
}

QLocale systemLocale() {
    return QLocale::system();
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
    : QApplication(argc, argv), failureSink_(showFailureBox), localeSource_(systemLocale) {
    readDecimalSeparator();
}

TApplication* TApplication::instance() {
    return dynamic_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::handleFailure(const std::exception& failure) {
    failureSink_(FailureText(QString::fromUtf8(failure.what())), FailureHintText(failure));
}

void TApplication::setFailureSink(FailureSink sink) {
    failureSink_ = sink ? std::move(sink) : FailureSink(showFailureBox);
}

void TApplication::setLocaleSource(LocaleSource source) {
    localeSource_ = source ? std::move(source) : LocaleSource(systemLocale);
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
    ApplyDecimalSeparator(localeSource_());
}

void RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        if (TApplication* app = TApplication::instance()) {
            app->handleFailure(failure);
        } else {
            showFailureBox(FailureText(QString::fromUtf8(failure.what())),
                           FailureHintText(failure));
        }
    }
}

} // namespace clubdeco::ui
