/*
 * Declares the Qt Test slots for the main window; QTest runs init before every test and takes the
 * rows for each test from the slot of the same name ending in _data.
 */
#pragma once

#include <QObject>

class MainFormTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void designOfTheWindow();
    void menuTree();
    void firstShowFillsTheSlots();
    void previewPicture_data();
    void previewPicture();
    void paintPreviewSlotRecolours_data();
    void paintPreviewSlotRecolours();
    void colourTextSetsTheSlot_data();
    void colourTextSetsTheSlot();
    void typingKeyByKey();
    void sameTextRunsNoHandler();
    void byteLimitRule_data();
    void byteLimitRule();
    void byteLimitForTyping();
    void autoSelectOnFocus();
    void startUpErrorIsKept();
    void exitCommandAndCloseBox();
};
