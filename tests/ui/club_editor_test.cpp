// The club window edits its club file: each edit changes the file's text as expected and the
// table follows, Save writes it keeping every byte no edit touched, a refused edit changes
// nothing, and closing with unsaved changes asks first.
#include "club/club_file.h"
#include "ui/application.h"
#include "ui/club_editor.h"
#include "ui/club_window.h"
#include "ui/main_shell.h"
#include "ui/profile_dialog.h"
#include "ui/settings.h"
#include "ui_tests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace clubdeco;
using namespace clubdeco::ui;

namespace {

// Numbers typed into the form take a decimal comma under this locale, while the club file keeps
// its points: an entry of "4,385" must arrive in the file as 4.385.
const QLocale Comma(QLocale::German, QLocale::Germany);

// Two sections a line each; the second measured round the club.
const QByteArray Club =
    "{\"name\": \"t\", \"sections\": [\n"
    "  {\"name\": \"a\", \"diameter1\": 2.6, \"diameter2\": 4.0, \"distance\": 8},\n"
    "  {\"name\": \"b\", \"circumference1\": 20.1, \"circumference2\": 27.0, "
    "\"distance\": 9, \"copies\": 3}\n"
    "]}\n";
// The first section's line as it stands in Club, without the comma and newline that follow it, so
// that expected texts can put the sections in another order. It must match Club byte for byte,
// since whole files are compared.
const QByteArray LineA =
    "  {\"name\": \"a\", \"diameter1\": 2.6, \"diameter2\": 4.0, \"distance\": 8}";
const QByteArray LineB = "  {\"name\": \"b\", \"circumference1\": 20.1, \"circumference2\": 27.0, "
                         "\"distance\": 9, \"copies\": 3}";

// Builds a whole file round two or three section lines, separated just as in Club, so
// clubOf(LineA, LineB) equals Club. An empty third line leaves out its separator too.
QByteArray clubOf(const QByteArray& first, const QByteArray& second, const QByteArray& third = {}) {
    return "{\"name\": \"t\", \"sections\": [\n" + first + ",\n" + second +
           (third.isEmpty() ? QByteArray() : ",\n" + third) + "\n]}\n";
}

// A file that cannot be opened reads as empty, so it shows up as a mismatch in the caller's
// comparison with a non-empty text.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, as WriteOnly truncates it. The result is false when the file
// cannot be opened, as well as on a short write.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Finds a widget by its object name and type. QVERIFY cannot be used in a function that returns a
// value, so a missing widget ends the whole run through qFatal, and callers need no null check.
template <typename T> T* child(QWidget* window, const char* name) {
    auto* found = window->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no %s", name);
    }
    return found;
}

// QPushButton::click does nothing on a disabled button, so a button wrongly disabled is noticed
// only by the checks after the click.
void click(QWidget* window, const char* name) {
    child<QPushButton>(window, name)->click();
}

// The row is one of the table, which is the section's index in the file only as long as no section
// has a profile.
void selectRow(TClubWindow* window, int row) {
    window->table().selectRow(row);
}

using TEditStep = std::function<void(TMainShell&, TClubWindow*)>;

void setEntries(TMainShell& shell, const QString& d1, const QString& d2, const QString& dist) {
    shell.form().setEntries(d1, d2, dist);
}

} // namespace

// Lets QtTest carry a step in a data column, which is stored as a QVariant. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TEditStep)

void TestClubEditor::init() {
    // QtTest calls init before each test function and again before each data row, so messages from
    // an earlier row cannot count in this one.
    failures_.clear();
    // Failure messages are collected in failures_ instead of being shown; the second text handed
    // over is dropped. The lambda holds this object, so cleanup takes it out again.
    TApplication::instance()->setFailureSink(
        [this](const QString& text, const QString&) { failures_ << text; });
    TApplication::instance()->setLocaleSource([] { return Comma; });
    // The settings are emptied before the shell is built, so that nothing an earlier test stored
    // is there when it starts.
    UserSettings()->clear();
    shell_ = std::make_unique<TMainShell>();
    QVERIFY(folder_.isValid());
    path_ = folder_.filePath("t.json");
    // The file is written anew each time because many tests save over it.
    QVERIFY(write(path_, Club));
}

void TestClubEditor::cleanup() {
    // Nothing is asked while the test's windows close.
    for (TClubWindow* window : shell_->findChildren<TClubWindow*>()) {
        // This also replaces askers set by a test that refer to its local variables, which no
        // longer exist when cleanup runs.
        window->setUnsavedAsker([] { return int(QMessageBox::Discard); });
    }
    // The shell goes first, while the failure sink and the locale source are still in place for
    // whatever its windows do as they close.
    shell_.reset();
    TApplication::instance()->setFailureSink(nullptr);
    TApplication::instance()->setLocaleSource(nullptr);
}

// Opens path_ through the shell's own action, with the file chooser answered by a lambda. It
// returns the last club window the shell lists, or null if there is none, which callers check
// before going on.
TClubWindow* TestClubEditor::open() {
    shell_->setOpenFileChooser(
        [this](const QString&, const QString&, const QString&) { return path_; });
    action(shell_.get(), "OpenClub")->trigger();
    const auto windows = shell_->findChildren<TClubWindow*>();
    return windows.isEmpty() ? nullptr : windows.back();
}

// Each row gives an edit, the whole text expected after it and the number of table rows. A step
// works on a freshly opened Club, so rows do not build on each other.
void TestClubEditor::editsChangeTheFile_data() {
    QTest::addColumn<TEditStep>("step");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("rows");

    // The comma and line break between the sections must go with the removed one. The text is
    // spelled out here because clubOf takes at least two sections.
    QTest::newRow("remove") << TEditStep([](TMainShell&, TClubWindow* w) {
        selectRow(w, 0);
        click(w, "ClubRemoveSection");
    }) << QByteArray("{\"name\": \"t\", \"sections\": [\n" + LineB + "\n]}\n")
                            << 1;
    QTest::newRow("move down") << TEditStep([](TMainShell&, TClubWindow* w) {
        selectRow(w, 0);
        click(w, "ClubMoveDown");
    }) << clubOf(LineB, LineA) << 2;
    QTest::newRow("move up") << TEditStep([](TMainShell&, TClubWindow* w) {
        selectRow(w, 1);
        click(w, "ClubMoveUp");
    }) << clubOf(LineB, LineA)
                             << 2;
    // The copy goes right after its original, not at the end, and its name gets a number: a, a 2,
    // b.
    QTest::newRow("duplicate") << TEditStep([](TMainShell&, TClubWindow* w) {
        selectRow(w, 0);
        click(w, "ClubDuplicate");
    }) << clubOf(LineA, QByteArray(LineA).replace("\"a\"", "\"a 2\""), LineB)
                               << 3;
    // The new section goes last, with the digits as typed apart from the decimal comma, and with a
    // copies member of 1 written out.
    QTest::newRow("new section from the entries")
        << TEditStep([](TMainShell& shell, TClubWindow* w) {
               setEntries(shell, "4,385", "5,97", "4");
               // Answers the question for the new section's name; an empty optional would stand
               // for a cancelled question.
               shell.setTextAsker([](const QString&, const QString&, const QString&) {
                   return std::optional<QString>("n");
               });
               click(w, "ClubAddSection");
           })
        << clubOf(LineA, LineB,
                  "  {\"name\": \"n\", \"diameter1\": 4.385, \"diameter2\": 5.97, "
                  "\"distance\": 4, \"copies\": 1}")
        << 3;
    QTest::newRow("copies in the table") << TEditStep([](TMainShell&, TClubWindow* w) {
        QTableWidgetItem* copies = w->table().item(1, ClubCopiesColumn);
        // A QVERIFY that fails in a step leaves only the lambda. The failure is still recorded,
        // but the test function goes on after the step.
        QVERIFY(copies->flags() & Qt::ItemIsEditable);
        QVERIFY(!(w->table().item(1, 0)->flags() & Qt::ItemIsEditable));
        copies->setText(" +5"); // written as JSON writes it
        // The change may reach the editor only after setText has returned, so this runs the event
        // loop until it has, or until the time limit fails the test.
        QTRY_VERIFY(w->editor()->isModified());
    }) << clubOf(LineA, QByteArray(LineB).replace("\"copies\": 3", "\"copies\": 5"))
                                         << 2;
    // Members the section did not have are added after its last one, before the closing brace.
    // "8}" occurs once in LineA, at its end, so the replacement hits that place alone.
    QTest::newRow("guides and spiral")
        << TEditStep([](TMainShell&, TClubWindow* w) {
               selectRow(w, 0);
               child<QSpinBox>(w, "ClubStripes")->setValue(4);
               child<QCheckBox>(w, "ClubNotches")->setChecked(true);
               child<QSpinBox>(w, "ClubSpiralStarts")->setValue(2);
               child<QDoubleSpinBox>(w, "ClubSpiralValue")->setValue(6);
               child<QComboBox>(w, "ClubSpiralHand")->setCurrentIndex(1);
               click(w, "ClubApplyForm");
           })
        << clubOf(QByteArray(LineA).replace("8}", "8, \"stripes\": 4, \"notches\": true, "
                                                  "\"spiral\": {\"starts\": 2, \"pitch\": 6, "
                                                  "\"hand\": \"left\"}}"),
                  LineB)
        << 2;
    QTest::newRow("artwork")
        << TEditStep([](TMainShell&, TClubWindow* w) {
               selectRow(w, 0);
               child<QLineEdit>(w, "ClubArtworkFile")->setText("logo.svg");
               // Index 1 is the entry that is written as "conformal".
               child<QComboBox>(w, "ClubArtworkWrap")->setCurrentIndex(1);
               click(w, "ClubApplyForm");
           })
        << clubOf(QByteArray(LineA).replace(
                      "8}", "8, \"artwork\": {\"file\": \"logo.svg\", \"wrap\": \"conformal\"}}"),
                  LineB)
        << 2;
    // Section b was given by circumferences. Both are removed and two diameters are added at the
    // end, while distance is changed where it stands. "9,0" becomes 9.0 and not 9, so the typed
    // digits survive.
    QTest::newRow("take from the form")
        << TEditStep([](TMainShell& shell, TClubWindow* w) {
               selectRow(w, 1);
               setEntries(shell, "6,5", "8,6", "9,0");
               click(w, "ClubTakeFromForm");
           })
        << clubOf(LineA, "  {\"name\": \"b\", \"distance\": 9.0, \"copies\": 3, "
                         "\"diameter1\": 6.5, \"diameter2\": 8.6}")
        << 2;
    // The value is passed as JSON text and goes in as it is: 1.5 without quotes, a number.
    QTest::newRow("a member for the profile dialog")
        << TEditStep([](TMainShell&, TClubWindow* w) { w->setSectionMember(0, "tab", "1.5"); })
        << clubOf(QByteArray(LineA).replace("8}", "8, \"tab\": 1.5}"), LineB) << 2;
}

// Runs one edit and checks it in two stages: first in the window, with the file on disk still
// untouched, then on disk after Save.
void TestClubEditor::editsChangeTheFile() {
    QFETCH(TEditStep, step);
    QFETCH(QByteArray, expected);
    QFETCH(int, rows);
    TClubWindow* window = open();
    QVERIFY(window != nullptr);
    QVERIFY(window->editor() != nullptr);
    QCOMPARE(window->windowTitle(), QString("Club: t"));
    // Kept for the two move rows, as a change of order must not change the total.
    const QString totalBefore = window->totalText();
    step(*shell_, window);
    QCOMPARE(failures_, QStringList());
    QCOMPARE(QByteArray::fromStdString(window->editor()->text()), expected);
    // The table and the total follow the edit at once; the file waits for Save.
    QCOMPARE(window->table().rowCount(), rows);
    // Rows and the job's sections agree in number here because Club has no profile section, which
    // would take several rows.
    QCOMPARE(window->job().club.sections.size(), std::size_t(rows));
    QCOMPARE(window->windowTitle(), QString("Club: t*"));
    QCOMPARE(contents(path_), Club);
    if (QByteArray(QTest::currentDataTag()).startsWith("move")) {
        QCOMPARE(window->totalText(), totalBefore);
        // The selection follows the section that moved: up from row 1 it ends at 0, down from row
        // 0 it ends at 1. Repeated clicks thus keep moving the same section.
        QCOMPARE(window->editor()->selectedSection(),
                 QByteArray(QTest::currentDataTag()) == "move up" ? 0 : 1);
    }
    click(window, "ClubSave");
    QCOMPARE(failures_, QStringList());
    QCOMPARE(contents(path_), expected);
    QCOMPARE(window->windowTitle(), QString("Club: t"));
    QVERIFY(!window->editor()->isModified());
    // Reads the saved file back through the club reader, which shows that the edited text is still
    // a valid club with the same number of sections.
    QCOMPARE(club::ReadClubFile(path_.toStdString()).sections.size(),
             window->editor()->club().sections.size());
}

// Each expected message starts with the bare file name; the test puts the folder in front of it.
void TestClubEditor::refusedEditChangesNothing_data() {
    QTest::addColumn<TEditStep>("step");
    QTest::addColumn<QString>("failure");
    QTest::newRow("no copies") << TEditStep([](TMainShell&, TClubWindow* w) {
        w->table().item(0, ClubCopiesColumn)->setText("0");
        // The refused 0 stays in the cell until the table is filled again from the unchanged club,
        // so the step waits for it to go.
        QTRY_VERIFY(!w->table().item(0, ClubCopiesColumn)->text().startsWith('0'));
    }) << "t.json: section 'a': copies must be a whole number from 1 to 1000, not 0.";
    QTest::newRow("copies in words") << TEditStep([](TMainShell&, TClubWindow* w) {
        w->table().item(0, ClubCopiesColumn)->setText("many");
        // Section a has no copies member, and the table shows 1 for it.
        QTRY_COMPARE(w->table().item(0, ClubCopiesColumn)->text(), QString("1"));
    }) << "t.json: section 'a': copies must be a whole number, not a text.";
    // Diameters 2 and 20 give radii 1 and 10. Their difference of 9 is more than the distance of
    // 1, so no cone has these sizes.
    QTest::newRow("a section that cannot exist")
        << TEditStep([](TMainShell& shell, TClubWindow* w) {
               selectRow(w, 0);
               setEntries(shell, "2", "20", "1");
               click(w, "ClubTakeFromForm");
           })
        << "t.json: section 'a': distance 1 is shorter than the difference of the radii 9; the "
           "section cannot exist.";
    // The first removal is allowed and leaves b, which moves up to row 0. The second would empty
    // the club and is the one refused.
    QTest::newRow("the only section") << TEditStep([](TMainShell&, TClubWindow* w) {
        selectRow(w, 0);
        click(w, "ClubRemoveSection");
        selectRow(w, 0);
        click(w, "ClubRemoveSection");
    }) << "t.json: the club has no sections.";
    // The name b is taken, so it is reported and the question comes again. The empty second answer
    // ends it without adding a section.
    QTest::newRow("a used name") << TEditStep([](TMainShell& shell, TClubWindow* w) {
        int asked = 0;
        shell.setTextAsker([&](const QString&, const QString&, const QString&) {
            return ++asked == 1 ? std::optional<QString>("b") : std::nullopt;
        });
        click(w, "ClubAddSection");
        QCOMPARE(asked, 2); // asked again, then cancelled
    }) << "t.json already has a section named 'b'";
}

void TestClubEditor::refusedEditChangesNothing() {
    QFETCH(TEditStep, step);
    QFETCH(QString, failure);
    TClubWindow* window = open();
    QVERIFY(window != nullptr);
    const std::string before = window->editor()->text();
    // This row makes one valid edit before the refused one, so its text does change and one row is
    // left instead of two.
    const bool removing = QByteArray(QTest::currentDataTag()) == "the only section";
    step(*shell_, window);
    QVERIFY(!failures_.isEmpty());
    // The file as the window names it, the message as the error box ends it.
    QCOMPARE(failures_.back(), QDir(folder_.path()).filePath(failure));
    if (!removing) {
        QCOMPARE(window->editor()->text(), before);
        QVERIFY(!window->editor()->isModified());
        QCOMPARE(window->windowTitle(), QString("Club: t"));
    }
    QCOMPARE(window->table().rowCount(), removing ? 1 : 2);
}

// Loading keeps the digits of the file and swaps only the decimal sign, so 4.0 shows as "4,0" and
// not as "4".
void TestClubEditor::loadIntoFormPutsTheEntriesAsTyped() {
    TClubWindow* window = open();
    QVERIFY(window != nullptr);
    selectRow(window, 0);
    click(window, "ClubLoadIntoForm");
    QCOMPARE(edit(shell_.get(), "ER1")->text(), QString("2,6"));
    QCOMPARE(edit(shell_.get(), "ER2")->text(), QString("4,0"));
    QCOMPARE(edit(shell_.get(), "EDist")->text(), QString("8"));
    // A circumference as the diameter the section computes with.
    selectRow(window, 1);
    click(window, "ClubLoadIntoForm");
    QCOMPARE(failures_, QStringList());
    const QString d1 = edit(shell_.get(), "ER1")->text();
    // 20.1 divided by pi is about 6.398. Only the first digits are compared, so the test does not
    // depend on how many are shown.
    QVERIFY2(d1.startsWith("6,39"), qPrintable(d1));
    // Loading only reads the section, so the club must not count as changed.
    QVERIFY(!window->editor()->isModified());
}

void TestClubEditor::closingAsksAboutUnsavedChanges() {
    TClubWindow* window = open();
    QVERIFY(window != nullptr);
    int asked = 0;
    // The asker reads this variable by reference, so a later assignment changes its answer without
    // a new asker.
    int answer = QMessageBox::Cancel;
    window->setUnsavedAsker([&] {
        ++asked;
        return answer;
    });
    // Unchanged: closes without a question.
    selectRow(window, 0);
    click(window, "ClubDuplicate");
    QVERIFY(window->editor()->isModified());
    // Cancel: the window and its changes stay.
    QVERIFY(!window->close());
    QCOMPARE(asked, 1);
    QVERIFY(window->isVisible());
    QVERIFY(window->editor()->isModified());
    // So does the main window, which asks its club windows first.
    QVERIFY(!shell_->close());
    // The count goes on through the whole test, and each check states the total so far. A question
    // too many or one left out shows up at once.
    QCOMPARE(asked, 2);
    // Save: written, then closed.
    answer = QMessageBox::Save;
    QVERIFY(window->close());
    QCOMPARE(asked, 3);
    QCOMPARE(contents(path_), clubOf(LineA, QByteArray(LineA).replace("\"a\"", "\"a 2\""), LineB));

    // Discard: closed, the file as it was.
    window = open();
    QVERIFY(window != nullptr);
    // The asker belongs to one window, so the newly opened one needs its own.
    window->setUnsavedAsker([&] {
        ++asked;
        return int(QMessageBox::Discard);
    });
    // The file to compare with is the one saved above, with three sections, and no longer Club.
    const QByteArray saved = contents(path_);
    selectRow(window, 0);
    click(window, "ClubRemoveSection");
    QVERIFY(window->close());
    QCOMPARE(asked, 4);
    QCOMPARE(contents(path_), saved);

    // Nothing changed: nothing asked.
    window = open();
    QVERIFY(window != nullptr);
    window->setUnsavedAsker([&] {
        ++asked;
        return int(QMessageBox::Cancel);
    });
    // The asker would answer Cancel and keep the window open, so a successful close also shows
    // that it was not asked.
    QVERIFY(window->close());
    QCOMPARE(asked, 4);
}

// Takes one edited window through a read-only file, a file changed by someone else, a save under
// another name and a normal save. Later steps rely on the window keeping its edit through both
// refusals.
void TestClubEditor::saveKeepsTheFileSafe() {
    TClubWindow* window = open();
    QVERIFY(window != nullptr);
    selectRow(window, 0);
    click(window, "ClubMoveDown");
    // A read-only file is refused, as the exports refuse it.
    QVERIFY(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup));
    click(window, "ClubSave");
    QCOMPARE(failures_, QStringList{"Cannot write '" + path_ + "': it is read-only."});
    QCOMPARE(contents(path_), Club);
    QVERIFY(window->editor()->isModified());
    // A file another program changed meanwhile is not overwritten.
    QVERIFY(QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Only the club's name differs from the text the window read, so the change must be noticed
    // from outside the sections.
    const QByteArray changed = clubOf(LineA, LineB).replace("\"t\"", "\"t2\"");
    QVERIFY(write(path_, changed));
    click(window, "ClubSave");
    QCOMPARE(failures_.size(), 2);
    QCOMPARE(failures_.back(),
             QString("t.json has changed since it was read: save the club under another name."));
    QCOMPARE(contents(path_), changed);
    // Save as: the new file, its permissions those of a new file; the window goes on with it.
    const QString other = folder_.filePath("other.json");
    shell_->setFileChooser([&](const QString&, const QString&, const QString&) { return other; });
    click(window, "ClubSaveAs");
    QCOMPARE(failures_.size(), 2);
    // The new file holds the window's own text, b before a and the name still t, with nothing of
    // the other program's change.
    QCOMPARE(contents(other), clubOf(LineB, LineA));
    QCOMPARE(window->editor()->path(), other);
    QVERIFY(!window->editor()->isModified());
    // Permissions of a file saved again stay.
    QVERIFY(QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // Read back instead of reusing the flags set above, because Qt also reports the current user's
    // rights, which would make a direct comparison fail.
    const QFile::Permissions permissions = QFile::permissions(other);
    selectRow(window, 0);
    click(window, "ClubMoveDown");
    click(window, "ClubSave");
    QCOMPARE(failures_.size(), 2);
    // The window held b before a, so moving row 0 down brings back the original order.
    QCOMPARE(contents(other), clubOf(LineA, LineB));
    QCOMPARE(QFile::permissions(other), permissions);
}

void TestClubEditor::profileRowsEditTheirSection() {
    // A profile section shows a row for each band: each edits the one section of the file.
    const QByteArray curved = contents(CLUBDECO_SOURCE_DIR "/examples/curved-club.json");
    QVERIFY(write(path_, curved));
    TClubWindow* window = open();
    QVERIFY(window != nullptr);
    TClubEditor& editor = *window->editor();
    const int rows = window->table().rowCount();
    // Makes sure the example has a profile section at all; without one, rows and sections would
    // match and the checks below would show nothing.
    QVERIFY(rows > static_cast<int>(editor.club().sections.size()));
    for (int row = 0; row < rows; ++row) {
        // The job's sections run with the table's rows, one for each band, while editor.club()
        // holds the sections of the file. A band carries the name of its file section in origin; a
        // plain section has only its own.
        const club::TClubSection& shown = window->job().club.sections[std::size_t(row)];
        const int section = editor.sectionOfRow(row);
        QVERIFY(section >= 0);
        QCOMPARE(editor.club().sections[std::size_t(section)].name,
                 shown.origin ? shown.origin->section : shown.name);
    }
    // Row 2 belongs to section 1, so a row used directly as a section index would hit the wrong
    // one.
    QCOMPARE(editor.sectionOfRow(2), 1);
    selectRow(window, 2);
    QCOMPARE(editor.selectedSection(), 1);
    // The band's ends go to the entries; the section's copies are the band's.
    click(window, "ClubLoadIntoForm");
    QCOMPARE(failures_, QStringList());
    QVERIFY(!edit(shell_.get(), "ER1")->text().isEmpty());
    // The first argument is a table row, which the editor maps to section 1 of the file.
    editor.setCopies(2, "4");
    QCOMPARE(failures_, QStringList());
    // The search text runs on into "method" so that it picks out the profile section's copies and
    // not another member with the same value.
    QCOMPARE(QByteArray::fromStdString(editor.text()),
             QByteArray(curved).replace("\"copies\": 3,\n            \"method\"",
                                        "\"copies\": 4,\n            \"method\""));
    for (int row = 0; row < window->table().rowCount(); ++row) {
        if (editor.sectionOfRow(row) == 1) {
            QCOMPARE(window->table().item(row, ClubCopiesColumn)->text(), QString("4"));
        }
    }
    // A profile has no two ends to take from the entries.
    selectRow(window, 2);
    click(window, "ClubTakeFromForm");
    QCOMPARE(failures_.size(), 1);
    QVERIFY2(failures_[0].endsWith("section 'body': a section with a profile has no diameter1 "
                                   "(its stations give the sizes)"),
             qPrintable(failures_[0]));
}

void TestClubEditor::profileDialogEditsOnlyWhatChanged() {
    const QByteArray curved = contents(CLUBDECO_SOURCE_DIR "/examples/curved-club.json");
    QVERIFY(write(path_, curved));
    TClubWindow* window = open();
    QVERIFY(window != nullptr);
    TClubEditor& editor = *window->editor();
    auto* button = window->findChild<QPushButton*>("ClubEditProfile");
    QVERIFY(button != nullptr);
    // The handle has no profile; the body's rows do.
    selectRow(window, 0);
    QVERIFY(!button->isEnabled());
    selectRow(window, 2);
    QVERIFY(button->isEnabled());

    // Taken as it was shown: not a byte changes.
    int shown = 0;
    // Stands in for the user at the dialog: it gets the filled dialog, may change it, and returns
    // true to accept.
    editor.setProfileEditor([&](TProfileDialog& dialog) {
        shown = dialog.stations().rowCount();
        return true;
    });
    click(window, "ClubEditProfile");
    // The count also shows that the dialog was reached; otherwise it would still be 0 and the
    // unchanged text below would prove nothing.
    QCOMPARE(shown, 13);
    QCOMPARE(failures_, QStringList());
    QCOMPARE(QByteArray::fromStdString(editor.text()), curved);
    QVERIFY(!editor.isModified());

    // One station and the strain changed: those bytes alone, the other stations as laid out.
    editor.setProfileEditor([&](TProfileDialog& dialog) {
        // Row 2 of the stations is the one with diameter 4.0 and distance 2. Only its size is
        // typed anew, so its distance must keep its text.
        dialog.stations().item(2, TProfileDialog::SizeColumn)->setText("4.1");
        dialog.findChild<QLineEdit*>("ProfileStrain")->setText("0.03");
        return true;
    });
    selectRow(window, 2);
    click(window, "ClubEditProfile");
    QCOMPARE(failures_, QStringList());
    QCOMPARE(
        QByteArray::fromStdString(editor.text()),
        QByteArray(curved)
            .replace("{\"diameter\": 4.0, \"distance\": 2}", "{\"diameter\": 4.1, \"distance\": 2}")
            .replace("\"strain\": 0.02", "\"strain\": 0.03"));
    QVERIFY(editor.isModified());
}
