// The window's test classes, run one after the other by main.cpp.
#pragma once

#include "ui/main_shell.h"
#include "ui/main_window.h"
#include "ui/template_options.h"

#include <QAction>
#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QPushButton;

/// The window's action of that object name; without one the test run ends, naming it.
inline QAction* action(QWidget* window, const char* name) {
    auto* found = window->findChild<QAction*>(name);
    if (found == nullptr) {
        qFatal("no action %s", name);
    }
    return found;
}

/// The window's entry of that object name; without one the test run ends, naming it.
inline QLineEdit* edit(QWidget* window, const char* name) {
    auto* found = window->findChild<QLineEdit*>(name);
    if (found == nullptr) {
        qFatal("no edit %s", name);
    }
    return found;
}

/// Template options as the command line's options ask for them ("--paper", "a3", "--mirror",
/// …), for comparing the window's outputs with the command line's.
inline clubdeco::ui::TTemplateOptions TemplateOptionsOf(const QStringList& arguments) {
    clubdeco::ui::TTemplateOptions options;
    for (qsizetype k = 0; k < arguments.size(); ++k) {
        const QString& option = arguments[k];
        const QString value = k + 1 < arguments.size() ? arguments[k + 1] : QString();
        if (option == "--correct-for") {
            options.correctFor = value;
        } else if (option == "--paper") {
            options.paper = value;
        } else if (option == "--layout") {
            options.layout = value;
        } else if (option == "--print-and-cut") {
            options.printAndCut = value == "silhouette";
        } else if (option == "--sheet-width") {
            options.rollWidthMm = value.toDouble();
        } else if (option == "--mirror" || option == "--cut-only") {
            (option == "--mirror" ? options.mirror : options.cutOnly) = true;
            continue;
        } else {
            qFatal("no template option %s", qPrintable(option));
        }
        ++k;
    }
    return options;
}

/// The error box and the text it shows.
class TestFailureReport : public QObject {
    Q_OBJECT

  private slots:
    void failureText_data();
    void failureText();
    void boxLooksLikeAnErrorBox();
    void failureReachesTheBoxAndTheWindowStaysUsable();
    void handlerFailureEndsAtTheBox();
    void failureInAnEventHandlerStopsAtTheApplication();
    void separatorFromLocale_data();
    void separatorFromLocale();
};

/// FMain: its form, the two handlers, failures, the separator and the picture.
class TestMainWindow : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void initialState();
    void controlBounds_data();
    void controlBounds();
    void labelsFitAndEndBeforeTheirEdits_data();
    void labelsFitAndEndBeforeTheirEdits();
    void leftColumnLabelsLineUp();
    void buttonCaptionsFit();
    void tabOrder();
    void compute_data();
    void compute();
    void failedCompute_data();
    void failedCompute();
    void altCComputes();
    void enterAndEscapePressNothing_data();
    void enterAndEscapePressNothing();
    void localeChangeSwitchesTheSeparator();
    void separatorIsTheCommandLines_data();
    void separatorIsTheCommandLines();
    void outlineIsPaintedWhereTheMappingPutsIt();
    void outlineSurvivesResize();
    void newComputeReplacesTheOutline();
    void computeThatCannotDrawClearsTheOutline();
    void printAsksTheDialog_data();
    void printAsksTheDialog();
    void printSendsAJobToTheQueue();
    void printTellsWhatTheQueueDid_data();
    void printTellsWhatTheQueueDid();
    void printWithoutThePrintSystem();

  private:
    void useLocale(const QLocale& locale);

    std::unique_ptr<clubdeco::ui::TFMain> window_;
    QStringList failures_;
    QStringList notices_;
    QStringList hints_; ///< the hint beside each failure, in the same order
    QLocale locale_;
};

/// The main window around FMain: menus, enabled states, scrolling, exports, options, Help.
class TestMainShell : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void settingsLiveInTheTestConfigFolder();
    void menus();
    void noMenuTakesTheFormsAccessKeys();
    void altKeysStillPressComputeAndPrint();
    void patternActionsFollowCompute();
    void formKeepsItsDesignInsideTheWindow();
    void largeOutlineCanBeReached();
    void hugeOutlineStopsAtQtsLimit();
    void suggestedFileName_data();
    void suggestedFileName();
    void exportsMatchTheCommandLine_data();
    void exportsMatchTheCommandLine();
    void cancelledExportWritesNothing();
    void failedExportKeepsTheEarlierFile();
    void templateOptionsAreRemembered();
    void helpPages_data();
    void helpPages();
    void quitClosesTheWindow();
    void printerCorrectionsAreKeptPerPrinter();
    void calibrationDialogStoresTheMeasuredCorrection();
    void calibrationDialogReadsLengthsAsTheEntries_data();
    void calibrationDialogReadsLengthsAsTheEntries();
    void settingsFileFaultsAreTold_data();
    void settingsFileFaultsAreTold();
    void previewShowsWhatPrintsOnThePrinterChosenThere_data();
    void previewShowsWhatPrintsOnThePrinterChosenThere();
    void previewWarnsWhenThePageDoesNotFit();
    void calibratePrinterPrintsThePageAndStoresTheMeasurement();
    void calibrationPageTellsWhatTheQueueDid_data();
    void calibrationPageTellsWhatTheQueueDid();
    void previewSaysWhichCorrectionItDraws();

  private:
    std::unique_ptr<clubdeco::ui::TMainShell> shell_;
    QStringList failures_;
    QLocale locale_;
};

namespace clubdeco::ui {
class TClubWindow;
}

/// Whole clubs in the window: Open club, its club window, and Add to club.
class TestClubWindow : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void openingTheExampleShowsWhatComputeClubGives();
    void failuresShowTheirMessage_data();
    void failuresShowTheirMessage();
    void exportsMatchTheCommandLine_data();
    void exportsMatchTheCommandLine();
    void failedExportKeepsTheEarlierFile();
    void clubSheetsRequestFollowsTheOptions();
    void clubFileName_data();
    void clubFileName();
    void previewAndPrintOnTheQueue();
    void printTellsWhatTheQueueDid_data();
    void printTellsWhatTheQueueDid();
    void jsonNumberOfEntry_data();
    void jsonNumberOfEntry();
    void appendSection_data();
    void appendSection();
    void addToClubFollowsCompute();
    void addToClubKeepsEveryOtherByte_data();
    void addToClubKeepsEveryOtherByte();
    void addToClubMakesANewFile();
    void addToClubRefusesAnInvalidFile_data();
    void addToClubRefusesAnInvalidFile();
    void addToClubRefusesAFolder();
    void addToClubAsksAgainForAUsedName();
    void cancelledPackingWritesNothing_data();
    void cancelledPackingWritesNothing();
    void noPrinterIsToldBeforeAnyPacking();
    void tooLargeADrawingIsToldBeforeAnyPacking();
    void readOnlyTargetIsAskedOrRefused_data();
    void readOnlyTargetIsAskedOrRefused();
    void exportNeverReplacesItsInput_data();
    void exportNeverReplacesItsInput();
    void limitsAreToldBeforeAnyWork_data();
    void limitsAreToldBeforeAnyWork();
    void hostileNamesReachTheFilesAsTheCommandLineWritesThem_data();
    void hostileNamesReachTheFilesAsTheCommandLineWritesThem();

  private:
    /// Opens the club at `path` through File → Open club; the club window, or null.
    clubdeco::ui::TClubWindow* open(const QString& path);

    std::unique_ptr<clubdeco::ui::TMainShell> shell_;
    QStringList failures_;
    QStringList notices_;
};

/// The club window edits its club file.
class TestClubEditor : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void editsChangeTheFile_data();
    void editsChangeTheFile();
    void refusedEditChangesNothing_data();
    void refusedEditChangesNothing();
    void loadIntoFormPutsTheEntriesAsTyped();
    void closingAsksAboutUnsavedChanges();
    void saveKeepsTheFileSafe();
    void profileRowsEditTheirSection();
    void profileDialogEditsOnlyWhatChanged();

  private:
    /// Opens the test's club file through File → Open club; the club window, or null.
    clubdeco::ui::TClubWindow* open();

    std::unique_ptr<clubdeco::ui::TMainShell> shell_;
    QStringList failures_;
    QTemporaryDir folder_;
    QString path_;
};

/// The window around the form: the drawing area's zoom and fit, the Cylinder switch, Print in
/// the template options, the status bar, Recent clubs and the remembered size.
class TestWindowView : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void fitZoom_data();
    void fitZoom();
    void strokeBoundsAreTheDrawnPartOnly();
    void zoomStepsAndShortcuts();
    void actualSizeDrawsTheMappedPixels_data();
    void actualSizeDrawsTheMappedPixels();
    void nearCylinderIsFitted();
    void steepSectionIsNeverOverTheControls();
    void cylinderSwitch_data();
    void cylinderSwitch();
    void printFollowsTheTemplateOptions();
    void longExportRunsOffTheGuiThread_data();
    void longExportRunsOffTheGuiThread();
    void statusAfterAnExport();
    void recentClubs();
    void sizeIsRemembered();

  private:
    std::unique_ptr<clubdeco::ui::TMainShell> shell_;
    QStringList failures_;
};

/// The window's Print when the outline does not fit the page.
class TestFitQuestion : public QObject {
    Q_OBJECT

  private slots:
    void boxOffersTheChoices_data();
    void boxOffersTheChoices();
    void printAsksOnlyWhenTheOutlineDoesNotFit_data();
    void printAsksOnlyWhenTheOutlineDoesNotFit();
    void printChecksTheFitAtThePrintersCorrection_data();
    void printChecksTheFitAtThePrintersCorrection();
};

/// FMain when its entries no longer match the pattern, its hints and its tooltips.
class TestPatternState : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void editingAnEntryWithdrawsPrint_data();
    void editingAnEntryWithdrawsPrint();
    void failedComputeAfterAnEditKeepsPrintWithdrawn();
    void resultsBeforeTheFirstComputeAreNotGreyed();
    void hintBesideTheMessage_data();
    void hintBesideTheMessage();
    void errorBoxShowsTheHintAsInformativeText();
    void resultsExplainThemselves();
    void sectorWiderThanAHalfTurnIsDrawnWhole();

  private:
    QLineEdit* edit(const char* name) const;
    QPushButton* button(const char* name) const;
    void compute();

    std::unique_ptr<clubdeco::ui::TFMain> window_;
    QStringList failures_;
    QStringList hints_;
    int printAsked_ = 0;
};

/// The window in German and French, and the designed English.
class TestTranslations : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void windowSpeaksTheLanguage_data();
    void windowSpeaksTheLanguage();
    void formAndMenusStayUsable_data();
    void formAndMenusStayUsable();
    void messagesInTheWindowsLanguage_data();
    void messagesInTheWindowsLanguage();
    void statusBarSpeaksTheLanguage();
    void failedComputeIsToldInGerman();
    void everyFixedMessageIsKnown();
    void hintsInTheWindowsLanguage_data();
    void hintsInTheWindowsLanguage();
    void numbersKeepTheSystemsSeparator();
    void qtsOwnDialogsAreTranslated_data();
    void qtsOwnDialogsAreTranslated();
    void languageFromTheLocale_data();
    void languageFromTheLocale();
    void preferencesStoreTheLanguage();
    void settingsFileInTheWayIsTold();
    void captionKeysReachTheirFields_data();
    void captionKeysReachTheirFields();

  private:
    QStringList failures_;
    QStringList hints_;
};

/// The profile dialog: its table read into a club file's section, its side view, and New
/// profile section appending what it gives to a club file.
class TestProfileDialog : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void tableGivesTheSection_data();
    void tableGivesTheSection();
    void sectionComesBackUnchanged_data();
    void sectionComesBackUnchanged();
    void badStationsAreNamed_data();
    void badStationsAreNamed();
    void anyTextInACellIsReadOrNamed();
    void stationsAreAddedInsertedAndRemoved();
    void theExampleBodyIsDrawnInItsBands();
    void straightProfileDrawsOneBand();
    void goresAreShadedInTheirStrainColour();
    void aCurveSwingingPastItsStationsIsTold();
    void appendedMembersKeepTheFilesLayout();
    void newProfileSectionAppendsAndOpensTheClub();
    void newProfileSectionAsksAgainForAUsedName();
    void aFileThatCannotTakeTheSectionLosesNoStation();

  private:
    QStringList failures_;
};

/// Decoration…: its values and refusals, the outline's guides, the 3D preview, the exports and
/// Add to club that follow it.
class TestDecoration : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void optionsAreRemembered();
    void dialogRefusals_data();
    void dialogRefusals();
    void removeAllLeavesThePlainPattern();
    void outlineShowsTheSpiral();
    void livePreviewFollowsTheDialog();
    void wrapPreviewPutsTheArtworkWhereTheMappingDoes_data();
    void wrapPreviewPutsTheArtworkWhereTheMappingDoes();
    void exportsFollowTheDecoration_data();
    void exportsFollowTheDecoration();
    void dxfWithArtworkIsRefused();
    void addToClubCarriesTheDecoration();
    void appendedFieldsOnlyWhereSet_data();
    void appendedFieldsOnlyWhereSet();

  private:
    void compute(const QString& d1, const QString& d2, const QString& dist);

    std::unique_ptr<clubdeco::ui::TMainShell> shell_;
    QStringList failures_;
};
