// The window in German and French: its captions, menus, messages and Help, Qt's own dialogs,
// the language stored in Preferences, and numbers that keep the system's separator.
#include "core/decoration.h"
#include "core/failure.h"
#include "core/mapping.h"
#include "core/number_text.h"
#include "core/printing.h"
#include "printing/cups_queue.h"
#include "qt/user_settings.h"
#include "ui/application.h"
#include "ui/calibration_dialog.h"
#include "ui/help.h"
#include "ui/main_shell.h"
#include "ui/main_window.h"
#include "ui/preferences.h"
#include "ui/status_text.h"
#include "ui/template_options.h"
#include "ui/translations.h"
#include "ui_tests.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// The access key of a caption: the character after a single "&", upper case; none without.
QChar accessKey(const QString& text) {
    // The bound i + 1 < size() means a lone "&" at the very end is never read past and counts as
    // no key. "Dr&ucken" stops at i = 2 and gives U.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&') {
                return text[i + 1].toUpper();
            }
            // Steps over the second half of "&&", which shows a plain ampersand. In "a&&b" the
            // search goes on at b; without this step the second "&" would be read as marking b.
            ++i;
        }
    }
    // A null QChar, which callers test with isNull() before they compare keys.
    return {};
}

// Looks through the whole tree below the window by object name. A missing label yields a text such
// as "(no LR1)", so a comparison fails and names the label instead of the test crashing on a null
// pointer.
QString labelText(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QString("(no %1)").arg(name);
}

QString buttonText(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(name);
    return button != nullptr ? button->text() : QString("(no %1)").arg(name);
}

// Titles come in the order of the menu bar and keep their "&", so comparing the list checks
// wording, order and access keys at once.
QStringList menuTitles(QMainWindow& window) {
    QStringList titles;
    for (QAction* menu : window.menuBar()->actions()) {
        titles << menu->text();
    }
    return titles;
}

// Searches by object name at any depth, so an action is found whichever widget below the window
// owns it.
QString actionText(QWidget* window, const char* name) {
    auto* action = window->findChild<QAction*>(name);
    return action != nullptr ? action->text() : QString("(no %1)").arg(name);
}

} // namespace

// Qt Test runs this before each test function and before each data row, so every row starts with
// empty lists. The sink gathers what the application would tell the user: the text in failures_
// and the advice in hints_, one entry in each per failure.
void TestTranslations::init() {
    failures_.clear();
    hints_.clear();
    TApplication::instance()->setFailureSink([this](const QString& text, const QString& hint) {
        failures_ << text;
        hints_ << hint;
    });
}

// Qt Test runs this after each row, even when a check has returned early, so the resets belong
// here and not at the end of the tests. The empty functions take the place of lambdas set by
// init() or a test, one of which holds this object's pointer.
void TestTranslations::cleanup() {
    // Every other test reads the designed English.
    InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    TApplication::instance()->setFailureSink({});
    TApplication::instance()->setLocaleSource({});
}

// The captions must stand in the order in which windowSpeaksTheLanguage() builds its list. They
// are compared exactly, "&" included, so moving an access key in a translation means changing its
// row here.
void TestTranslations::windowSpeaksTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions"); // title, Compute, Print, LR1, LShift
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("openClub");
    // These are parts to be found in the page's text, not the full list of its shortcuts. They
    // follow from the captions: "&Rechnen" gives Alt+R, "Dr&ucken" Alt+U and "&Datei" Alt+D. The
    // names of keys are translated too, as in Umschalt and Strg.
    QTest::addColumn<QStringList>("shortcuts"); // on Help → Keyboard shortcuts
    // English is the design, exactly.
    QTest::newRow("en") << "en"
                        << QStringList{"Juggling clubs decoration", "&Compute", "&Print",
                                       "Diameter 1:", "Vertical shift for print:"}
                        << QStringList{"&File", "&View", "&Help"} << "Open c&lub…"
                        << QStringList{"Alt+C", "Alt+P", "Shift+Tab", "Alt+F", "Ctrl+Q"};
    QTest::newRow("de") << "de"
                        << QStringList{"Dekoration für Jonglierkeulen", "&Rechnen", "Dr&ucken",
                                       "Durchm. 1:", "Vertikaler Druckversatz:"}
                        << QStringList{"&Datei", "&Ansicht", "&Hilfe"} << "Keule ö&ffnen…"
                        << QStringList{"Alt+R", "Alt+U",  "Umschalt+Tab",
                                       "Alt+D", "Strg+Q", "das Menü Datei"};
    QTest::newRow("fr") << "fr"
                        << QStringList{"Décoration de massues de jonglage", "&Calculer",
                                       "&Imprimer", "Diam. 1\u00a0:", "Décalage vertical\u00a0:"}
                        << QStringList{"&Fichier", "&Vue", "&Aide"} << "Ouvrir une &massue…"
                        << QStringList{"Alt+C", "Alt+I", "Alt+F", "Alt+A", "le menu Fichier"};
}

void TestTranslations::windowSpeaksTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, menus);
    QFETCH(QString, openClub);
    // InstallTranslations returns the code of the language it settled on, which must be the one
    // asked for. It runs before the shell is built, so the captions are created in that language;
    // switching under an open window is not tested.
    QCOMPARE(InstallTranslations(*QCoreApplication::instance(), QLocale(language)), language);
    TMainShell shell;
    QWidget* form = &shell.form();
    QCOMPARE(
        (QStringList{shell.windowTitle(), buttonText(form, "BCompute"), buttonText(form, "BPrint"),
                     labelText(form, "LR1"), labelText(form, "LShift")}),
        captions);
    QCOMPARE(menuTitles(shell), menus);
    QCOMPARE(actionText(&shell, "OpenClub"), openClub);
    QFETCH(QStringList, shortcuts);
    // The page is made from the shell, whose captions were checked above. The texts of its labels
    // are joined, so it does not matter which label holds a key.
    const auto page = MakeShortcutsHelp(&shell);
    QString shown;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        shown += label->text();
    }
    for (const QString& key : shortcuts) {
        QVERIFY2(shown.contains(key), qPrintable(key + " not in " + shown));
    }
}

// One row for each language. The code serves as both the row's name and its value, so a failure
// shows which language broke.
void TestTranslations::formAndMenusStayUsable_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "fr"}) {
        QTest::newRow(language) << language;
    }
}

void TestTranslations::formAndMenusStayUsable() {
    QFETCH(QString, language);
    InstallTranslations(*QCoreApplication::instance(), QLocale(language));
    TMainShell shell;
    QWidget* form = &shell.form();

    // Every caption whole, and none runs into the edit beside it.
    const QList<std::pair<const char*, const char*>> besides = {
        {"LR1", "ER1"},         {"LR2", "ER2"},     {"Label1", "EDist"},
        {"LUpDist", "EUpDist"}, {"LBigR", "EBigR"}, {"Label2", "ESideA"},
        {"Label3", "ESideB"},   {"LW", "EW"},       {"LShift", nullptr}};
    // Each pair names a caption and the edit to its right. LShift is listed with no edit, so it is
    // held only to its own width and the form's edges.
    for (const auto& [name, beside] : besides) {
        auto* label = form->findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        // geometry() and x() count from the parent widget, so comparing them with each other and
        // with the form's width relies on captions and edits sitting directly on the form.
        const QRect bounds = label->geometry();
        // Measured in the label's own font and as a single line: the full text must fit the
        // label's width without wrapping.
        QVERIFY2(bounds.width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
        // QRect::right() is the last column inside the rectangle, hence the strict comparisons. A
        // label at x 10 with width 50 ends at 59: an edit at x 60 passes, one at 59 fails.
        QVERIFY2(bounds.left() >= 0 && bounds.right() < form->width(), name);
        if (beside != nullptr) {
            QVERIFY2(bounds.right() < form->findChild<QLineEdit*>(beside)->x(), name);
        }
    }
    // The "&" is not drawn, so it is taken out before measuring; text() returns a copy and the
    // button keeps its caption. The style's margin is added because the text cannot use the full
    // width of the button.
    for (const char* name : {"BCompute", "BPrint"}) {
        QPushButton* b = form->findChild<QPushButton*>(name);
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text().remove('&')) + margin <= b->width(),
                 name);
    }

    // The form's access keys belong to Compute and Print alone; each menu's keys differ.
    const QChar compute = accessKey(buttonText(form, "BCompute"));
    const QChar print = accessKey(buttonText(form, "BPrint"));
    QVERIFY(!compute.isNull() && !print.isNull() && compute != print);
    QSet<QChar> titles;
    // The buttons and the menu bar both answer to Alt in the same window. A letter used twice
    // would be ambiguous, so a translator has to choose the titles and the two button captions
    // together.
    for (QAction* menu : shell.menuBar()->actions()) {
        const QChar key = accessKey(menu->text());
        QVERIFY2(key != compute && key != print, qPrintable(menu->text()));
        QVERIFY2(!titles.contains(key), qPrintable(menu->text()));
        titles << key;
        // A new set for each menu: an item's key counts only while its menu is open, so the same
        // letter may appear again in another menu.
        QSet<QChar> items;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            // Items listed by name (recent files) may have none; no two share one.
            const QChar itemKey = accessKey(item->text());
            if (itemKey.isNull()) {
                continue;
            }
            QVERIFY2(!items.contains(itemKey), qPrintable(item->text()));
            items << itemKey;
        }
    }

    // The keyboard page names the keys the captions mark.
    const auto shortcuts = MakeShortcutsHelp(&shell);
    QString page;
    for (const QLabel* label : shortcuts->findChildren<QLabel*>()) {
        page += label->text();
    }
    // In German these are R, U and D, so the page must contain Alt+R, Alt+U and Alt+D. accessKey()
    // returns upper case, which is how the page writes them. value(0) is the first menu and gives
    // an empty text, not a crash, if the bar is empty.
    for (const QChar key : {compute, print, accessKey(menuTitles(shell).value(0))}) {
        QVERIFY2(page.contains(QString("Alt+") + key), qPrintable(page));
    }
}

// Each row pairs the English text written by the calculation, printing or settings code with what
// the window makes of it. The rows cover fixed sentences, sentences with values filled in,
// sentences joined from parts, and a text without a translation.
void TestTranslations::messagesInTheWindowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message"); // as the calculation writes it
    QTest::addColumn<QString>("shown");
    QTest::newRow("en fixed") << "en" << messages::DivisionByZero
                              << "Floating point division by zero";
    // English goes through unchanged, down to the straight quotes. The German row for the same
    // message has its own quotation marks, so the quotes belong to the translated sentence and
    // only 4,x is carried over.
    QTest::newRow("en refused") << "en"
                                << "'4,x' is not a valid floating point value"
                                << "'4,x' is not a valid floating point value";
    QTest::newRow("de fixed") << "de" << messages::DivisionByZero
                              << "Gleitkommadivision durch null";
    QTest::newRow("fr fixed") << "fr" << messages::InvalidOperation
                              << "Opération en virgule flottante invalide";
    QTest::newRow("de refused") << "de"
                                << "'4,x' is not a valid floating point value"
                                << "„4,x“ ist kein gültiger Gleitkommawert";
    // A typed "%2" stays as typed: the message is filled in once.
    QTest::newRow("de refused placeholder")
        << "de"
        << "'%2 %1' is not a length in millimetres: write it as 150,9 or 150.9"
        << "„%2 %1“ ist keine Länge in Millimetern: Schreiben Sie sie als 150,9 oder 150.9";
    QTest::newRow("fr ruler") << "fr"
                              << "A measured ruler must be a positive length in millimetres, "
                                 "not -1.00"
                              << "Une règle mesurée doit être une longueur positive en "
                                 "millimètres, pas -1.00";
    // A message the window has no translation for is shown as written, never lost.
    QTest::newRow("de file") << "de"
                             << "club.json already has a section named 'Body'"
                             << "club.json hat bereits einen Abschnitt namens „Body“";
    QTest::newRow("de printer") << "de"
                                << "The printer Office is not accepting jobs"
                                << "Der Drucker Office nimmt keine Aufträge an";
    QTest::newRow("fr paused") << "fr"
                               << "The printer Office is paused: the job waits in its queue"
                               << "L’imprimante Office est en pause\u00a0: la tâche attend dans "
                                  "sa file";
    // Sentences built of parts: the page overrun and the size warning.
    QTest::newRow("en overrun")
        << "en"
        << "The outline does not fit the page: it runs 3.0 mm past the left edge, 0.1 mm past the "
           "top edge and 12.5 mm past the bottom edge."
        << "The outline does not fit the page: it runs 3.0 mm past the left edge, 0.1 mm past the "
           "top edge and 12.5 mm past the bottom edge.";
    // Three edges test the joining: the first two parts are separated by a comma and the last is
    // added with "und". The advice about tiles and pieces is a second sentence that may be absent,
    // as in the French row. The measurements are copied as they stand, so 12.5 keeps its point in
    // German.
    QTest::newRow("de overrun")
        << "de"
        << "The outline does not fit the page: it runs 3.0 mm past the left edge, 0.1 mm past the "
           "top edge and 12.5 mm past the bottom edge. Print it over several pages with Template "
           "options → Tiles, in pieces with Template options → Pieces, or on larger paper."
        << "Der Umriss passt nicht auf die Seite: Er reicht 3.0 mm über den linken Rand hinaus, "
           "0.1 mm über den oberen Rand hinaus und 12.5 mm über den unteren Rand hinaus. Drucken "
           "Sie ihn über mehrere Seiten (Vorlagenoptionen → Kacheln), in Teilen "
           "(Vorlagenoptionen → Teile) oder auf größerem Papier.";
    // A single edge needs neither comma nor conjunction, and without the advice the sentence must
    // still be recognised.
    QTest::newRow("fr overrun one edge")
        << "fr"
        << "The outline does not fit the page: it runs 4.2 mm past the right edge."
        << "Le contour ne tient pas sur la page\u00a0: il s’étend 4.2 mm au-delà du bord droit.";
    QTest::newRow("de size")
        << "de"
        << "this template is 1.20 m wide and 3.40 m tall; the entries are in cm — were "
           "they typed in mm?"
        << "diese Vorlage ist 1.20 m breit und 3.40 m hoch; die Eingaben sind in cm — wurden sie "
           "in mm eingegeben?";
    // Only the height is named here, while the German row above has width and height. Both forms
    // of the sentence must be known.
    QTest::newRow("fr size tall")
        << "fr"
        << "this template is 3.40 m tall; the entries are in cm — were they typed in mm?"
        << "ce gabarit fait 3.40 m de haut\u00a0; les mesures sont en cm — ont-elles été saisies "
           "en mm\u00a0?";
    // The settings file: the reason translated where it is the settings' own, the system's
    // words kept.
    QTest::newRow("de settings folder")
        << "de"
        << "Cannot write the settings file '/h/clubdeco.conf': it is a folder"
        << "Die Einstellungsdatei „/h/clubdeco.conf“ kann nicht geschrieben werden: sie ist ein "
           "Ordner";
    QTest::newRow("fr settings system")
        << "fr"
        << "Cannot write the settings file '/h/clubdeco.conf': Permission denied"
        << "Impossible d’écrire le fichier de réglages «\u00a0/h/clubdeco.conf\u00a0»\u00a0: "
           "Permission denied";
    // The two rows below share this text. The limits 0.95-1.05 are part of the sentence and become
    // 0,95 and 1,05 in German, but the stored values '1.2' and '0.99' are quoted from the file and
    // stay as they are, with their quotes.
    const QString damaged = "The stored correction of 'Office' cannot be used: x '1.2', y '0.99' "
                            "are not two factors within 0.95-1.05 (the settings file "
                            "/h/clubdeco.conf was changed by hand?)";
    QTest::newRow("en damaged") << "en" << damaged << damaged;
    QTest::newRow("de damaged")
        << "de" << damaged
        << "Die gespeicherte Korrektur von „Office“ ist unbrauchbar: x '1.2', y '0.99' sind keine "
           "zwei Faktoren zwischen 0,95 und 1,05 (wurde die Einstellungsdatei /h/clubdeco.conf "
           "von Hand geändert?)";
    // The fallback: German is installed, yet a text the window does not know comes back word for
    // word.
    QTest::newRow("de other") << "de"
                              << "The print server answered 42"
                              << "The print server answered 42";
}

void TestTranslations::messagesInTheWindowsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    InstallTranslations(*QCoreApplication::instance(), QLocale(language));
    // toStdString() encodes as UTF-8, so the arrows and dashes in some of the messages survive the
    // way through TFailure.
    QCOMPARE(WindowMessage(TFailure(message.toStdString())), shown);
    // A notice (a job held in its queue) is told in the same words.
    QStringList notices;
    TApplication::instance()->setNoticeSink([&](const QString& text) { notices << text; });
    TApplication::instance()->showNotice(message);
    // The sink refers to the local list, so it must be gone before this function returns.
    // cleanup() does not reset it, and a failed QCOMPARE returns at once; that is why the reset
    // stands before the comparison.
    TApplication::instance()->setNoticeSink({});
    // Exactly one notice is expected: the translated text in the form FailureText gives it.
    QCOMPARE(notices, QStringList{FailureText(shown)});
}

void TestTranslations::statusBarSpeaksTheLanguage() {
    // The status bar's texts, as an export and a print tell them.
    const std::vector<std::string> cuts = {"/tmp/a-cut.svg"};
    InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::German));
    // Only the file's name is shown, not its folder. The number of pages picks the word: 2 gives
    // Seiten, 1 gives Seite.
    QCOMPARE(SavedText("/tmp/a.pdf", 2), QString("Gespeichert: a.pdf, 2 Seiten"));
    QCOMPARE(SavedText("/tmp/a.pdf", 1, cuts),
             QString("Gespeichert: a.pdf, 1 Seite; Schnittlinien in a-cut.svg"));
    InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::French));
    QCOMPARE(PrintedText("club", "Office", 1), QString("club imprimé sur Office, 1 page"));
    InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    // With 0 pages the count is left out altogether, rather than shown as "0 pages".
    QCOMPARE(SavedText("/tmp/a.pdf", 0), QString("Saved a.pdf"));
}

void TestTranslations::failedComputeIsToldInGerman() {
    InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::German));
    // The translations choose the words and the locale source chooses how numbers are written.
    // Both are set to German here because the test types 4,385 with a comma.
    TApplication::instance()->setLocaleSource([] { return QLocale(QLocale::German); });
    // Set back before the form is built, so that no entries from an earlier test remain. The
    // second half of this test relies on diameter 1 starting at 4,385.
    Decoration = {};
    TFMain form;
    form.findChild<QLineEdit*>("ER2")->setText("");
    QTest::mouseClick(form.findChild<QPushButton*>("BCompute"), Qt::LeftButton);
    // The message quotes what was typed; the field was empty, so nothing stands between the
    // quotation marks. The hint names the field by its full name, not by the shortened caption on
    // the form.
    QCOMPARE(failures_, QStringList{"„“ ist kein gültiger Gleitkommawert."});
    QCOMPARE(hints_, QStringList{"Durchmesser 2: Das Feld ist leer: Geben Sie eine Zahl wie 5,97 "
                                 "ein"});
    // Emptied so that the comparisons below see only what the second click reports.
    failures_.clear();
    hints_.clear();
    // Equal diameters: the designed fault, with the hint naming both entries.
    form.findChild<QLineEdit*>("ER2")->setText("4,385");
    QTest::mouseClick(form.findChild<QPushButton*>("BCompute"), Qt::LeftButton);
    QCOMPARE(failures_, QStringList{"Gleitkommadivision durch null."});
    QCOMPARE(hints_, QStringList{"Durchmesser 1 und Durchmesser 2: Gleiche Durchmesser "
                                 "beschreiben einen Zylinder, keinen Kegel"});
}

void TestTranslations::numbersKeepTheSystemsSeparator() {
    // The language never changes how numbers are read or written: that is the system's.
    const std::string separator = DecimalSeparator();
    const QLocale numbers;
    for (const char* language : {"de", "fr", "en"}) {
        InstallTranslations(*QCoreApplication::instance(), WindowLocale(language));
        QCOMPARE(DecimalSeparator(), separator);
        QCOMPARE(QLocale().decimalPoint(), numbers.decimalPoint());
    }
    // And a German system with an English window still reads a comma.
    TApplication::instance()->setLocaleSource([] { return QLocale(QLocale::German); });
    InstallTranslations(*QCoreApplication::instance(), WindowLocale("en"));
    QCOMPARE(DecimalSeparator(), std::string(","));
    TFMain form;
    QCOMPARE(form.findChild<QLineEdit*>("ER1")->text(), QString("4,385"));
    QCOMPARE(form.findChild<QPushButton*>("BCompute")->text(), QString("&Compute"));
}

void TestTranslations::qtsOwnDialogsAreTranslated_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("en") << "en"
                        << "Cancel";
    QTest::newRow("de") << "de"
                        << "Abbrechen";
    QTest::newRow("fr") << "fr"
                        << "Annuler";
}

void TestTranslations::qtsOwnDialogsAreTranslated() {
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    InstallTranslations(*QCoreApplication::instance(), QLocale(language));
    // The caption of a standard button comes from Qt and not from this program, so it shows
    // whether Qt's own translations were installed too. The box is made after the installation
    // because it takes its texts when it creates the buttons.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);
}

// Only the language part of the locale decides: de_AT gives de just as de_DE does. A locale
// without a translation of its own reports en, so the result is never empty in these rows.
void TestTranslations::languageFromTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("installed");
    QTest::newRow("de_DE") << "de_DE"
                           << "de";
    QTest::newRow("de_AT") << "de_AT"
                           << "de";
    QTest::newRow("fr_CA") << "fr_CA"
                           << "fr";
    QTest::newRow("fr_BE") << "fr_BE"
                           << "fr";
    QTest::newRow("en_GB") << "en_GB"
                           << "en";
    QTest::newRow("es_ES") << "es_ES"
                           << "en"; // no Spanish: the designed English
    QTest::newRow("C") << "C"
                       << "en";
}

void TestTranslations::languageFromTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, installed);
    QCOMPARE(InstallTranslations(*QCoreApplication::instance(), QLocale(locale)), installed);
}

void TestTranslations::preferencesStoreTheLanguage() {
    {
        // Starts from a state with no stored choice, whatever ran before. The block ends the use
        // of this settings object before the dialog is made.
        const auto settings = UserSettings();
        settings->remove("window/language");
    }
    TPreferencesDialog first;
    auto* language = first.findChild<QComboBox*>("language");
    QVERIFY(language != nullptr);
    QCOMPARE(first.language(), QString(LanguageSystem));
    QStringList offered;
    for (int i = 0; i < language->count(); ++i) {
        offered << language->itemData(i).toString();
    }
    // Compares the codes kept as item data, not the names shown, so the check holds in whatever
    // language the dialog appears. The order matters as well, with the system's language first.
    QCOMPARE(offered, (QStringList{"system", "en", "de", "fr"}));
    QVERIFY(first.findChild<QLabel*>("languageNote")->text().contains("next start"));
    // Chosen by its code, so the test does not depend on the position or the caption of the entry.
    language->setCurrentIndex(language->findData("fr"));
    first.accept();
    QCOMPARE(first.result(), int(QDialog::Accepted));
    QCOMPARE(failures_, QStringList());
    // Read through a newly opened settings object, which shows that the choice went into the store
    // and not just into the dialog.
    QCOMPARE(StoredLanguage(*UserSettings()), QString("fr"));

    // The next start reads it; a value that is no language counts as the system's.
    TPreferencesDialog second;
    QCOMPARE(second.language(), QString("fr"));
    QCOMPARE(InstallChosenTranslations(*QCoreApplication::instance()), QString("fr"));
    // A code that is not offered, as it could stand in a file changed by hand. Reading it must
    // give the system's language rather than pass "xx" on.
    UserSettings()->setValue("window/language", "xx");
    QCOMPARE(StoredLanguage(*UserSettings()), QString(LanguageSystem));
    QCOMPARE(WindowLocale(LanguageSystem), QLocale::system());
    // Leaves no choice behind: settingsFileInTheWayIsTold() expects the system's language.
    UserSettings()->remove("window/language");
}

void TestTranslations::captionKeysReachTheirFields_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "de", "fr"}) {
        QTest::newRow(language) << language;
    }
}

void TestTranslations::captionKeysReachTheirFields() {
    // A caption with an access key moves the focus to its field: it needs a buddy, or it shows
    // its "&" as written.
    QFETCH(QString, language);
    InstallTranslations(*QCoreApplication::instance(), QLocale(language));
    TCalibrationDialog calibration("");
    // The braces matter: with TTemplateOptions() the line would declare a function named options
    // instead of creating the dialog.
    TTemplateOptionsDialog options(TTemplateOptions{});
    TPreferencesDialog preferences;
    // The list's type is spelled out because the three pointers have different types, and a bare
    // braced list would give the loop no common one.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&calibration, &options, &preferences}) {
        // Takes in labels at any depth. Those without an access key pass without a buddy, since no
        // key has to lead anywhere.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!accessKey(label->text()).isNull()) {
                QVERIFY2(label->buddy() != nullptr,
                         qPrintable(dialog->objectName() + ": " + label->text()));
            }
        }
    }
}

// Many hints consist of a place, a colon and advice, and both halves are translated. "Diameter 1"
// becomes "Durchmesser 1", while the example number 4,5 is kept as written. The printer hint has
// no place in front, and its command and printer name are carried over.
void TestTranslations::hintsInTheWindowsLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("hint"); // as the calculation or the printer writes it
    QTest::addColumn<QString>("shown");
    QTest::newRow("en") << "en"
                        << "Distance: Decimals are written with a comma here: 4,5"
                        << "Distance: Decimals are written with a comma here: 4,5";
    QTest::newRow("fr separator") << "fr"
                                  << "Distance: Decimals are written with a comma here: 4,5"
                                  << "Distance\u00a0: Ici, les décimales s’écrivent avec une "
                                     "virgule\u00a0: 4,5";
    QTest::newRow("de unit") << "de"
                             << "Diameter 1: Type the number alone, without a unit: lengths are "
                                "in centimetres"
                             << "Durchmesser 1: Geben Sie nur die Zahl ein, ohne Einheit: Längen "
                                "werden in Zentimetern angegeben";
    QTest::newRow("de printer") << "de"
                                << "once the printer is ready, enable it (cupsenable "
                                   "Office) and print again"
                                << "Sobald der Drucker bereit ist, aktivieren Sie ihn (cupsenable "
                                   "Office) und drucken Sie erneut";
    // Only a hint the window knows whole is translated: a known place with unknown advice stays.
    QTest::newRow("de unknown") << "de"
                                << "Distance: measure it twice"
                                << "Distance: measure it twice";
}

void TestTranslations::hintsInTheWindowsLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, hint);
    QFETCH(QString, shown);
    InstallTranslations(*QCoreApplication::instance(), QLocale(language));
    QCOMPARE(WindowHint(hint), shown);
}

void TestTranslations::everyFixedMessageIsKnown() {
    // The messages the calculation and the printer name as constants: a change to one of them
    // must reach the window's table, or the window would show it in English.
    const char* const known[] = {messages::DivisionByZero,    messages::InvalidOperation,
                                 messages::Overflow,          messages::NegativeDiameter1,
                                 messages::NegativeDiameter2, messages::NegativeDistance,
                                 OutOfRangeMessage,           messages::NoDefaultPrinter,
                                 messages::PrinterNotValid,   messages::PrintingInProgress,
                                 messages::CupsNotRunning};
    for (const char* language : {"de", "fr"}) {
        InstallTranslations(*QCoreApplication::instance(), QLocale(language));
        for (const char* message : known) {
            // A text that differs from the English counts as translated; the wording itself is not
            // checked. English is left out of the loop because there the message would come back
            // unchanged.
            QVERIFY2(WindowMessage(TFailure(message)) != QString(message),
                     qPrintable(QString(language) + ": " + message));
        }
    }
}

void TestTranslations::settingsFileInTheWayIsTold() {
    // A folder where the settings file belongs: the window still starts (in the system's
    // language), and Preferences tells why it cannot store the choice and stays open.
    const QString path = UserSettings()->fileName();
    // A folder cannot be created where a file of that name stands, so the file goes first. The
    // result is ignored because there may be no file yet.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    // Runs on every way out, including the early return of a failed check, so that the folder does
    // not block the settings of later tests.
    auto restore = qScopeGuard([&] { QDir(path).removeRecursively(); });
    QCOMPARE(InstallChosenTranslations(*QCoreApplication::instance()),
             InstallTranslations(*QCoreApplication::instance(), QLocale::system()));
    TPreferencesDialog dialog;
    QCOMPARE(dialog.language(), QString(LanguageSystem));
    auto* language = dialog.findChild<QComboBox*>("language");
    language->setCurrentIndex(language->findData("de"));
    dialog.accept();
    // A dialog that was never closed still has the result Rejected, so this shows that accept()
    // stopped when the choice could not be stored.
    QVERIFY(dialog.result() != QDialog::Accepted);
    // Also guards the next line: a failed QCOMPARE returns, so failures_[0] is read only when
    // there is an entry.
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].contains("is not a regular file"), qPrintable(failures_[0]));
}
