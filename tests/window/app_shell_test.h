/*
 * Declares three Qt Test classes whose private slots run as test functions: a slot ending in _data
 * feeds rows to the slot of the same stem, and CodeFormTest's init runs before each of its tests.
 */
#pragma once

#include <QObject>

class AppShellTest : public QObject {
    Q_OBJECT
private slots:
    void fullStopRule_data();
    void fullStopRule();
    void guardedReportsAndCarriesOn();
    void defaultDisplayIsCriticalBox();
    void qtFileFilter();
};

class CodeFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void showsThirteenLines();
    void copiesCrLfText();
    void rebuiltOnEveryOpening();
    void openedModallyByN4();
};

class PageCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void readPageSetsAllSevenSlots();
    void readPageThatCannotOpen();
    void readCancelled();
    void applyToChosenPages();
    void applyStopsAtReadOnlyPage();
    void applyToFolderTree();
    void folderWalkCancelledFromProgress();
};
