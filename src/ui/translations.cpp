// The window's translations: its own (embedded as resources under :/i18n) and Qt's (from the
// Qt installation), and the calculation's messages put into the window's language.
#include "ui/translations.h"

#include "core/failure.h"
#include "qt/user_settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <array>
#include <vector>

namespace clubdeco::ui {

namespace {

// StoredLanguage and StoreLanguage share this key, so what one writes the other finds.
const char* const LanguageKey = "window/language";

// What InstallTranslations put into the application, removed again by the next call. The
// application owns them: they end with it, never after it.
QList<QPointer<QTranslator>>& installed() {
    // A QPointer turns null once its translator is destroyed, so this list, which outlives the
    // application object, never holds a dangling pointer. It owns nothing itself.
    static QList<QPointer<QTranslator>> translators;
    return translators;
}

// `text` must be a literal marked with QT_TRANSLATE_NOOP in this same context: lupdate collects
// literals and cannot see through the variable. Where no translation is installed, translate
// returns the text itself, so English needs no case of its own.
QString translated(const char* text) {
    return QCoreApplication::translate("clubdeco::ui::Messages", text);
}

// The calculation's fixed messages, untranslated, beside their translations.
QString fixedMessage(const QString& message) {
    // Each entry must equal the message as it is raised, character for character. If the wording
    // changes there and not here, the message is no longer found and WindowText shows it in
    // English.
    static const std::array fixed = {
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Floating point division by zero"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Invalid floating point operation"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Floating point overflow"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Diameter 1 must not be negative"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Diameter 2 must not be negative"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Distance must not be negative"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "The pattern is too large to draw: a coordinate does not fit the "
                          "device's range"),
        // The printer's.
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "There is no default printer currently selected"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Printer selected is not valid"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Printing in progress"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "The print system (CUPS) is not running"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "The print system (CUPS) stopped while the job was sent: the job may "
                          "be lost"),
    };
    // The whole message has to match, so a fixed text inside a longer message is not picked up. An
    // empty result tells WindowText to try its next table.
    for (const char* text : fixed) {
        if (message == QLatin1String(text)) {
            return translated(text);
        }
    }
    return {};
}

// Messages with a part of their own (the text typed, a length): the pattern that finds them in
// the untranslated message, and the translated message its captures fill.
struct TPatterned {
    // Anchored at both ends, so that it takes a whole message. Its groups fill the markers of
    // `text` by position: group 1 goes to %1, group 2 to %2, and so on.
    QRegularExpression english;
    const char* text;
};

const std::vector<TPatterned>& patternedMessages() {
    // Built once, on the first call, and searched in order, so the first match wins. The two
    // "write it as" patterns do not compete: \S+ stops at a blank, so "write it as 61,23 or 150.9"
    // fails the first and reaches the second. DotMatchesEverything lets typed text or a file name
    // contain a line break. The broad "cannot be read" pattern stands last.
    static const std::vector<TPatterned> patterned = {
        {QRegularExpression("^'(.*)' is not a valid floating point value$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "'%1' is not a valid floating point value")},
        {QRegularExpression("^'(.*)' is not a length in millimetres: write it as (\\S+)$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "'%1' is not a length in millimetres: write it as %2")},
        {QRegularExpression("^'(.*)' is not a length in millimetres: write it as (\\S+) or "
                            "150\\.9$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "'%1' is not a length in millimetres: write it as %2 or 150.9")},
        {QRegularExpression("^A measured ruler must be a positive length in millimetres, not "
                            "(\\S+)$"),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "A measured ruler must be a positive length in millimetres, not %1")},
        {QRegularExpression("^The rulers measured (\\S+) mm and (\\S+) mm give the correction "
                            "(.+), outside 0\\.95-1\\.05: the page was probably printed with "
                            "\"fit to page\"\\. Print the calibration page at actual size "
                            "\\(100 %\\) and measure its 150 mm rulers again$"),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "The rulers measured %1 mm and %2 mm give the correction %3, outside "
                           "0.95-1.05: the page was probably printed with \"fit to page\". Print "
                           "the calibration page at actual size (100 %) and measure its 150 mm "
                           "rulers again")},
        // The window's own file messages, which name the file first.
        {QRegularExpression("^(.*) already has a section named '(.*)'$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "%1 already has a section named '%2'")},
        {QRegularExpression("^(.*): the section would not compute to the window's results; "
                            "nothing was written$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "%1: the section would not compute to the window's results; nothing "
                           "was written")},
        {QRegularExpression("^(.*): is not a club file but a folder or a device$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "%1: is not a club file but a folder or a device")},
        // The printer's, naming its queue.
        {QRegularExpression("^The printer (.*) is not accepting jobs$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "The printer %1 is not accepting jobs")},
        {QRegularExpression("^The printer (.*) did not take the job$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "The printer %1 did not take the job")},
        {QRegularExpression("^The printer '(.*)' did not start the job$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "The printer '%1' did not start the job")},
        {QRegularExpression("^The printer (.*) stopped the job$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "The printer %1 stopped the job")},
        {QRegularExpression("^The printer (.*) holds the job until it is released$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "The printer %1 holds the job until it is released")},
        {QRegularExpression("^The printer (.*) is paused: the job waits in its queue$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "The printer %1 is paused: the job waits in its queue")},
        {QRegularExpression("^The printer (.*) was paused while it printed the job; the job was "
                            "cancelled$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "The printer %1 was paused while it printed the job; the job was "
                           "cancelled")},
        {QRegularExpression("^There is no correction for '(.*)'$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "There is no correction for '%1'")},
        {QRegularExpression("^Cannot write '(.*)': the PDF writer did not start$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "Cannot write '%1': the PDF writer did not start")},
        {QRegularExpression("^Cannot write '(.*)': the PDF writer gave an incomplete file$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "Cannot write '%1': the PDF writer gave an incomplete file")},
        // The settings file's and the printer corrections kept in it.
        {QRegularExpression("^The settings file '(.*)' is not a regular file$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "The settings file '%1' is not a regular file")},
        {QRegularExpression("^The stored correction of '(.*)' cannot be used: x (.*), y (.*) are "
                            "not two factors within 0\\.95-1\\.05 \\(the settings file (.*) was "
                            "changed by hand\\?\\)$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "The stored correction of '%1' cannot be used: x %2, y %3 are not two "
                           "factors within 0.95-1.05 (the settings file %4 was changed by hand?)")},
        {QRegularExpression("^(.*): cannot be read$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "%1: cannot be read")},
    };
    return patterned;
}

// Hints of failures outside the calculation that the window shows.
const std::vector<TPatterned>& patternedHints() {
    // WindowHint tries these on the whole hint before it looks for a colon. The two cupsenable
    // patterns end alike, but the ^ keeps the shorter one from matching the hint that begins with
    // the cancelled job.
    static const std::vector<TPatterned> patterned = {
        {QRegularExpression("^start the print system \\(cupsd\\) and print again$"),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "start the print system (cupsd) and print again")},
        {QRegularExpression("^remove or rename it; clubdeco makes a new one$"),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "remove or rename it; clubdeco makes a new one")},
        {QRegularExpression("^there is no printer '(.*)'; lpstat -p lists the printers$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "there is no printer '%1'; lpstat -p lists the printers")},
        {QRegularExpression("^the job was cancelled; once the printer is ready, enable it "
                            "\\(cupsenable (.*)\\) and print again$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "the job was cancelled; once the printer is ready, enable it "
                           "(cupsenable %1) and print again")},
        {QRegularExpression("^once the printer is ready, enable it \\(cupsenable (.*)\\) and "
                            "print again$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                           "once the printer is ready, enable it (cupsenable %1) and print "
                           "again")},
    };
    return patterned;
}

// Returns the translation of the first entry that matches, filled with the captured parts, or an
// empty string if none does. The captured parts themselves are put in as they are, untranslated.
QString patternedText(const std::vector<TPatterned>& table, const QString& message) {
    for (const TPatterned& entry : table) {
        const QRegularExpressionMatch match = entry.english.match(message);
        if (!match.hasMatch()) {
            continue;
        }
        // One pass over the translation: a typed "%2" is not filled in again.
        const QString text = translated(entry.text);
        // All captures have to go into one arg call, and each number of them needs its own
        // overload. The last captured index gives that number, since no group in these tables is
        // optional; it is 0 for a pattern without groups, such as the hint about cupsd.
        switch (match.lastCapturedIndex()) {
        case 0:
            return text;
        case 1:
            return text.arg(match.captured(1));
        case 2:
            return text.arg(match.captured(1), match.captured(2));
        case 3:
            return text.arg(match.captured(1), match.captured(2), match.captured(3));
        // This serves four captures, as in the message about a stored correction: name, x, y and
        // settings file. An entry with a fifth group needs a case of its own, or its %5 would stay
        // in the text.
        default:
            return text.arg(match.captured(1), match.captured(2), match.captured(3),
                            match.captured(4));
        }
    }
    return {};
}

// "The outline does not fit the page: it runs 3.0 mm past the left edge and …", with the
// advice the window adds to it, and the warning of a template too large for a club.
QString sizeText(const QString& message) {
    // The first group is lazy because numbers contain points too. In "it runs 3.0 mm past the left
    // edge." it cannot stop at "3", as neither the end nor the advice follows that point, so it
    // grows to "edge". A greedy group would swallow the advice as well and leave the second group
    // unset.
    static const QRegularExpression overrun(
        "^The outline does not fit the page: it runs (.+?)\\.( Print it over several pages with "
        "Template options → Tiles, in pieces with Template options → Pieces, or on larger "
        "paper\\.)?$");
    // Matches one part alone, such as "3.0 mm past the left edge". The anchors make a wrongly
    // split part fail instead of passing with text left over.
    static const QRegularExpression part("^(\\S+) mm past the (left|right|top|bottom) edge$");
    static const QRegularExpression size("^this template is (.+); the entries are in cm — were "
                                         "they typed in mm\\?$");
    // Either half may be missing: "2.1 m wide", "3.4 m tall" and "2.1 m wide and 3.4 m tall" all
    // match. A missing half is captured as an empty string.
    static const QRegularExpression measures("^(?:(\\S+) m wide)?(?: and )?(?:(\\S+) m tall)?$");
    if (const auto match = overrun.match(message); match.hasMatch()) {
        // The parts are joined by ", " and a last " and ".
        QStringList parts = match.captured(1).split(QLatin1String(", "));
        // For "A, B and C" the comma split gives "A" and "B and C", so only the last part can
        // still hold two. A single edge has no " and " and stays one part.
        const qsizetype last = parts.back().lastIndexOf(QLatin1String(" and "));
        if (last >= 0) {
            // 5 is the length of " and ". The tail is copied before the next line shortens the
            // part it comes from.
            const QString tail = parts.back().mid(last + 5);
            parts.back() = parts.back().left(last);
            parts << tail;
        }
        QStringList shown;
        for (const QString& text : parts) {
            const auto edge = part.match(text);
            if (!edge.hasMatch()) {
                // One part that cannot be read gives up the whole message, so that WindowText goes
                // on and does not show a sentence half in each language.
                return {};
            }
            const QString mm = edge.captured(1), side = edge.captured(2);
            // Each edge has a sentence of its own, so a translation can inflect or order it
            // freely. The last branch can only be the bottom edge, as `part` admits just four
            // words. The literals are written out in the translate calls for lupdate to find.
            shown << (side == "left"    ? QCoreApplication::translate("clubdeco::ui::Messages",
                                                                      "%1 mm past the left edge")
                      : side == "right" ? QCoreApplication::translate("clubdeco::ui::Messages",
                                                                      "%1 mm past the right edge")
                      : side == "top"   ? QCoreApplication::translate("clubdeco::ui::Messages",
                                                                      "%1 mm past the top edge")
                                        : QCoreApplication::translate("clubdeco::ui::Messages",
                                                                      "%1 mm past the bottom edge"))
                         .arg(mm);
        }
        // front() is valid here: split returns at least one part, and each part has either added
        // an entry or left the function.
        QString list = shown.front();
        // Grows the list from the left. Three parts give "A", then "A, B", then "A, B and C"; two
        // give "A and B" at once. Both joining words are translated as patterns, so a language can
        // place them as it needs.
        for (qsizetype i = 1; i < shown.size(); ++i) {
            list = (i + 1 == shown.size()
                        ? QCoreApplication::translate("clubdeco::ui::Messages", "%1 and %2")
                        : QCoreApplication::translate("clubdeco::ui::Messages", "%1, %2"))
                       .arg(list, shown[i]);
        }
        QString text = QCoreApplication::translate("clubdeco::ui::Messages",
                                                   "The outline does not fit the page: it runs %1.")
                           .arg(list);
        // The advice is optional in the message, and it is repeated in the translation only if it
        // was there.
        if (match.hasCaptured(2)) {
            text += " " + QCoreApplication::translate(
                              "clubdeco::ui::Messages",
                              "Print it over several pages with Template options → Tiles, "
                              "in pieces with Template options → Pieces, or on larger "
                              "paper.");
        }
        return text;
    }
    if (const auto match = size.match(message); match.hasMatch()) {
        const auto both = measures.match(match.captured(1));
        // A size in some other form gives an empty result, and the message is then shown as it
        // came.
        if (!both.hasMatch()) {
            return {};
        }
        const QString wide = both.captured(1), tall = both.captured(2);
        // The empty captures tell which of the three forms the message had. The final branch is
        // the height alone.
        const QString measured =
            !wide.isEmpty() && !tall.isEmpty()
                ? QCoreApplication::translate("clubdeco::ui::Messages", "%1 m wide and %2 m tall")
                      .arg(wide, tall)
            : !wide.isEmpty()
                ? QCoreApplication::translate("clubdeco::ui::Messages", "%1 m wide").arg(wide)
                : QCoreApplication::translate("clubdeco::ui::Messages", "%1 m tall").arg(tall);
        return QCoreApplication::translate(
                   "clubdeco::ui::Messages",
                   "this template is %1; the entries are in cm — were they typed in mm?")
            .arg(measured);
    }
    return {};
}

// The entries as hints name them, alone and together.
QString hintPlace(const QString& place) {
    // The names are compared whole, so a combination needs an entry of its own: "Diameter 1 and
    // Diameter 2" is not put together from its two parts. A combination not listed here leaves the
    // whole hint untranslated.
    static const std::array places = {
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Diameter 1"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Diameter 2"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Distance"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Vertical shift for print"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Diameter 1 and Diameter 2"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "Diameter 1, Diameter 2 and Distance"),
    };
    for (const char* text : places) {
        if (place == QLatin1String(text)) {
            return translated(text);
        }
    }
    return {};
}

// Tries the fixed sentences first, then the three that carry an example number or a separator. An
// empty result makes WindowHint show the hint as it came.
QString hintAdvice(const QString& advice) {
    static const std::array fixed = {
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "A diameter is a length: type it without a minus sign"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "Measure along the surface from one circle to the other: a length, "
                          "without a minus sign"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "The number is far too large: lengths are in centimetres"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "The diameters are so close that the cone's tip lies too far away to "
                          "compute: make them differ more"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "Equal diameters describe a cylinder, not a cone"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "The distance along the surface must be at least half the difference "
                          "of the diameters"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "The measurements are far beyond a club's: lengths are in centimetres"),
        QT_TRANSLATE_NOOP("clubdeco::ui::Messages",
                          "Type the number alone, without a unit: lengths are in centimetres"),
    };
    for (const char* text : fixed) {
        if (advice == QLatin1String(text)) {
            return translated(text);
        }
    }
    // The decimal separator as the hints name it.
    auto separator = [](const QString& name) {
        // The separator's name is a phrase inside another sentence and has to be translated on its
        // own; otherwise a German sentence would contain "a comma".
        if (name == QLatin1String("a comma")) {
            return QCoreApplication::translate("clubdeco::ui::Messages", "a comma");
        }
        if (name == QLatin1String("a point")) {
            return QCoreApplication::translate("clubdeco::ui::Messages", "a point");
        }
        // The patterns below let through only the two phrases above or something in quotes, so
        // what arrives here is a quoted sign that reads the same in each language.
        return name;
    };
    static const QRegularExpression empty("^The entry is empty: type a number such as (\\S+)$");
    // For "Decimals are written with a comma here: 15,09" the groups are "a comma" and "15,09":
    // the first goes through `separator`, the second is shown unchanged.
    static const QRegularExpression written("^Decimals are written with (a comma|a point|'.*') "
                                            "here: (.*)$");
    static const QRegularExpression number(
        "^Type a number in centimetres, such as (\\S+), with (a comma|a point|'.*') for "
        "decimals$");
    if (const auto match = empty.match(advice); match.hasMatch()) {
        return QCoreApplication::translate("clubdeco::ui::Messages",
                                           "The entry is empty: type a number such as %1")
            .arg(match.captured(1));
    }
    if (const auto match = written.match(advice); match.hasMatch()) {
        return QCoreApplication::translate("clubdeco::ui::Messages",
                                           "Decimals are written with %1 here: %2")
            .arg(separator(match.captured(1)), match.captured(2));
    }
    if (const auto match = number.match(advice); match.hasMatch()) {
        // Both parts are filled in by one arg call, after the separator has been translated.
        return QCoreApplication::translate(
                   "clubdeco::ui::Messages",
                   "Type a number in centimetres, such as %1, with %2 for decimals")
            .arg(match.captured(1), separator(match.captured(2)));
    }
    return {};
}

// An exact comparison with the bare codes: "de" is one, while "de_AT", "DE" and an empty string
// are not.
bool isLanguage(const QString& language) {
    return WindowLanguages().contains(language);
}

} // namespace

// A language added here also needs its "clubdeco_" file among the resources, under the same code.
// English has none, because the texts in the code are English and InstallTranslations returns
// before loading anything.
QStringList WindowLanguages() {
    return {"en", "de", "fr"};
}

QString StoredLanguage(QSettings& settings) {
    const QString language = settings.value(LanguageKey).toString();
    // A missing key reads as an empty string and so gives LanguageSystem, as does a code the
    // window does not have, such as "it".
    return isLanguage(language) ? language : QString(LanguageSystem);
}

void StoreLanguage(QSettings& settings, const QString& language) {
    // Unknown codes are replaced before they are stored, matching what StoredLanguage does when it
    // reads. The value is only set here; syncing the settings is left to the caller.
    settings.setValue(LanguageKey, isLanguage(language) ? language : QString(LanguageSystem));
}

QLocale WindowLocale(const QString& language) {
    // LanguageSystem needs no test of its own: whatever isLanguage refuses gives the system's
    // locale.
    return isLanguage(language) ? QLocale(language) : QLocale::system();
}

// Can be called again while the application runs, since it first takes out what the previous call
// installed. Returns the code of the language chosen, which is "en" if none of the locale's
// languages is available.
QString InstallTranslations(QCoreApplication& application, const QLocale& locale) {
    for (const QPointer<QTranslator>& translator : installed()) {
        // A null pointer means that the translator has already been destroyed elsewhere; the check
        // avoids deleting it twice.
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    // Without this the list would keep a null entry for each translator just deleted and grow with
    // each change of language.
    installed().clear();
    // The first of the user's languages that the window has: "de_AT" finds German, and a
    // system that lists English first (LANGUAGE=en:de) stays English.
    QString language = "en";
    for (const QString& name : locale.uiLanguages()) {
        // uiLanguages may write "de-AT"; going through QLocale gives the form "de_AT", and the
        // part before the underscore is "de", which is how WindowLanguages spells it. A name
        // without an underscore passes through whole.
        const QString code = QLocale(name).name().section('_', 0, 0);
        if (isLanguage(code)) {
            language = code;
            break;
        }
    }
    // This has to come after the removal above, so that a change from German back to English takes
    // the German texts away.
    if (language == "en") {
        return language;
    }
    auto install = [&](const QString& file, const QString& folder) {
        // The application is the parent and deletes the translator at its end, unless a later call
        // does so first.
        auto* translator = new QTranslator(&application);
        // load fails if there is no such file. The translator is then dropped without a message,
        // and only those in use are recorded in the list.
        if (translator->load(file, folder)) {
            application.installTranslator(translator);
            installed() << translator;
        } else {
            delete translator;
        }
    };
    // load is given the name without its ending and tries ".qm" by itself. If this file is
    // missing, the window's texts stay English while the returned code still names the language.
    install("clubdeco_" + language, ":/i18n");
    // Qt's own dialogs (file, print, message box buttons) where the system has them.
    install("qtbase_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return language;
}

QString InstallChosenTranslations(QCoreApplication& application) {
    // Set before the try, so that a failure while the settings are read leaves the system's
    // language in place.
    QString language = LanguageSystem;
    try {
        // The settings object is a temporary that lives to the end of this statement, which is
        // long enough for StoredLanguage to use it by reference.
        language = StoredLanguage(*UserSettings());
    } catch (const TFailure&) {
        // A settings file that cannot be read is told when something is stored; the
        // window starts in the system's language.
    }
    return InstallTranslations(application, WindowLocale(language));
}

QString WindowMessage(const std::exception& failure) {
    // what() gives plain bytes, which are read as UTF-8; a file name with an umlaut in the message
    // would otherwise come out garbled.
    return WindowText(QString::fromUtf8(failure.what()));
}

namespace {

// "Cannot write the settings file '…': why", the reason in the window's language where it is
// one of the settings' own.
QString settingsWriteText(const QString& message) {
    // The first group is greedy and ends at the last "': " in the message. The listed reasons that
    // quote a folder have a blank after the closing quote, as in "its folder '/a' is not
    // writable", so the split still falls after the settings file's name.
    static const QRegularExpression written("^Cannot write the settings file '(.*)': (.*)$",
                                            QRegularExpression::DotMatchesEverythingOption);
    const auto match = written.match(message);
    if (!match.hasMatch()) {
        return {};
    }
    // A table apart from patternedMessages, because these texts occur only as the second half of a
    // message and would not match there as a whole.
    static const std::vector<TPatterned> reasons = {
        {QRegularExpression("^it is a folder$"),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "it is a folder")},
        {QRegularExpression("^the file system refused it$"),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "the file system refused it")},
        {QRegularExpression("^its folder '(.*)' is not a folder$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "its folder '%1' is not a folder")},
        {QRegularExpression("^its folder '(.*)' cannot be made$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "its folder '%1' cannot be made")},
        {QRegularExpression("^its folder '(.*)' is not writable$",
                            QRegularExpression::DotMatchesEverythingOption),
         QT_TRANSLATE_NOOP("clubdeco::ui::Messages", "its folder '%1' is not writable")},
    };
    // The reason is translated first and then set into the outer sentence, so that both halves are
    // in one language wherever the reason is known.
    QString reason = patternedText(reasons, match.captured(2));
    if (reason.isEmpty()) {
        reason = match.captured(2); // the system's own words
    }
    return QCoreApplication::translate("clubdeco::ui::Messages",
                                       "Cannot write the settings file '%1': %2")
        .arg(match.captured(1), reason);
}

} // namespace

QString WindowText(const QString& message) {
    // The steps run in order and the first result that is not empty is shown. The settings message
    // goes first because its reason can be any text, and one ending in ": cannot be read" would
    // also match the broad pattern in patternedMessages, which would leave the sentence around it
    // in English.
    if (QString settings = settingsWriteText(message); !settings.isEmpty()) {
        return settings;
    }
    if (QString fixed = fixedMessage(message); !fixed.isEmpty()) {
        return fixed;
    }
    if (QString size = sizeText(message); !size.isEmpty()) {
        return size;
    }
    if (QString patterned = patternedText(patternedMessages(), message); !patterned.isEmpty()) {
        return patterned;
    }
    // A message that no table knows is shown as it came, so a failure is never hidden for want of
    // a translation.
    return message;
}

QString WindowHint(const QString& hint) {
    // Tried on the whole hint before the split, because a printer's name can itself contain ": "
    // and would be cut in two below.
    if (QString patterned = patternedText(patternedHints(), hint); !patterned.isEmpty()) {
        return patterned;
    }
    // The first colon is the one that ends the place, as the advice may have its own: "Distance:
    // The entry is empty: type a number such as 15,09" splits into "Distance" and all the rest.
    const qsizetype colon = hint.indexOf(QLatin1String(": "));
    if (colon < 0) {
        return hint;
    }
    const QString place = hintPlace(hint.left(colon));
    // 2 is the length of ": ", so the advice starts at its first word.
    const QString advice = hintAdvice(hint.mid(colon + 2));
    // Both halves must be known; otherwise the whole hint stays in English and is not shown half
    // translated.
    if (place.isEmpty() || advice.isEmpty()) {
        return hint;
    }
    // The colon is part of a translated pattern, so a language can set its own spacing around it.
    return QCoreApplication::translate("clubdeco::ui::Messages", "%1: %2").arg(place, advice);
}

} // namespace clubdeco::ui
