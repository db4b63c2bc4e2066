// TVFinitsamples: the window that gives a new user the sample bases. A chain of timers
// runs the steps (folders, then the three bases) so that the window and its progress
// bar are painted between them; it closes itself when done and cannot be cancelled.
// All steps run in one transaction, committed when the last one is done: a run that is
// killed or fails leaves none of the sample bases.
#pragma once

#include "mainwindow/ui/Uchrome.h"

#include <memory>

class QLabel;
class QTimer;
class TVdatamodule;
class FbTransaction;

class TVFinitsamples : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFinitsamples(TVdatamodule& dm, QWidget* parent = nullptr);
    ~TVFinitsamples() override;

    // Remembers the user, draws the bar at 0 per cent and starts the chain.
    void prepare(int userid);
    int progress() const { return progress_; }
    // Whether every step succeeded and was committed.
    bool succeeded() const { return finished_ && !failed_; }
    // The progress bar at percent (0..100).
    void drawbar(int percent);

    QLabel* Vlabel1;
    QLabel* VIicon;
    QLabel* VIprogressbar;
    QTimer* VTstart;
    QTimer* VT1;
    QTimer* VT2;
    QTimer* VT3;
    QTimer* VTend;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(QTimer* self, QTimer* next, int percent, const std::function<void()>& work);
    void finish();

    TVdatamodule& dm_;
    int userid_ = 0;
    int folder_ = 0;
    int progress_ = 0;
    bool finished_ = false;
    bool failed_ = false;
    std::unique_ptr<FbTransaction> transaction_;
};

// Gives user userid the sample bases, showing TVFinitsamples over parent until done.
// The new-user dialog calls it for every user it creates. False when they could not be
// stored (nothing of them was, and the failure was reported).
bool runinitsamples(TVdatamodule& dm, int userid, QWidget* parent = nullptr);
