// The application object: the central failure handler and the decimal separator taken from the
// user's regional settings at start-up and at every locale change.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace clubdeco::ui {

/// The text of the error box: the message, with a full stop appended when its last
/// character's code is above that of ".".
QString FailureText(const QString& message);

/// The error box showing `text`: error icon, one OK button, the application's title as caption;
/// a hint, when there is one, as its informative text below the message.
std::unique_ptr<QMessageBox> MakeFailureBox(const QString& text, QWidget* parent,
                                            const QString& hint = {});

/// The plain-language hint beside a failure, naming the window's entry at fault; empty when
/// there is none.
QString FailureHintText(const std::exception& failure);

/// The box telling the user something that is no failure: information icon, one OK button.
std::unique_ptr<QMessageBox> MakeNoticeBox(const QString& text, QWidget* parent);

/// Sets the decimal separator from a locale; "." when the locale's is not one usable character.
void ApplyDecimalSeparator(const QLocale& locale);

class TApplication : public QApplication {
  public:
    /// Where the text of a failure and its hint (maybe empty) go; by default the modal error
    /// box. Tests put a recorder here. An empty sink brings the box back.
    using FailureSink = std::function<void(const QString& text, const QString& hint)>;
    /// Where the user's regional settings come from. By default (and when empty) the decimal
    /// separator is the C library's for LC_NUMERIC (SystemDecimalSeparator), the command
    /// line's too; tests put a locale of their own here.
    using LocaleSource = std::function<QLocale()>;

    TApplication(int& argc, char** argv);

    /// The running application, or null when the application object is not a TApplication.
    static TApplication* instance();

    /// The central handler: every failure of a handler ends up here and is shown to the user.
    void handleFailure(const std::exception& failure);
    void setFailureSink(FailureSink sink);
    /// Where a notice goes (a job waiting in a paused queue); by default an information box,
    /// worded as the error box is. An empty sink brings the box back.
    void showNotice(const QString& message);
    using NoticeSink = std::function<void(const QString& text)>;
    void setNoticeSink(NoticeSink sink);
    /// Replaces the source of the regional settings and reads the separator from it at once.
    void setLocaleSource(LocaleSource source);

    /// Failures thrown by event handlers stop here instead of unwinding through the event loop.
    bool notify(QObject* receiver, QEvent* event) override;

  protected:
    bool event(QEvent* event) override;

  private:
    void readDecimalSeparator();

    FailureSink failureSink_;
    NoticeSink noticeSink_;
    LocaleSource localeSource_;
};

/// Runs a click handler. A failure ends the handler where it occurs and goes to the central
/// handler, so no exception crosses Qt's frames.
void RunHandler(const std::function<void()>& handler);

} // namespace clubdeco::ui
