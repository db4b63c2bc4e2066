/*
 * Shows a modal progress dialog that cannot be cancelled while sample folders and three sample
 * bases are created inside one database transaction. prepare opens the transaction and starts a
 * chain of timers: VTstart creates the folders, then VT1 to VT3 each create one base and move the
 * bar to 33, 66 and 100 percent. VTend then finishes and accepts. Each step stops its own timer
 * before starting the next, so the steps run once, in order, and the bar repaints between them.
 * finish commits only when every step succeeded and rolls back otherwise, so either all sample
 * bases are stored or none.
 */
#include "knowledge/ui/Uinitsaples.h"

#include "app/Udatamodule.h"
#include "knowledge/samplebases.h"
#include "store/fbdatabase.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

TVFinitsamples::TVFinitsamples(TVdatamodule& dm, QWidget* parent)
    : TVchromedialog(dm, parent), dm_(dm) {
    setObjectName(QStringLiteral("TVFinitsamples"));
    settitle(QStringLiteral("Larkspire"));
    setFont(sizedfont(font(), 8));
    setFixedSize(400, 130);
    // Nothing to cancel: no close image, no buttons.
    titlestrip()->closebutton()->hide();

    VIicon = new QLabel(body());
    VIicon->setObjectName(QStringLiteral("VIicon"));
    VIicon->setPixmap(chromepicture(QStringLiteral("information")));
    VIicon->setGeometry(8, 10, 32, 32);
    Vlabel1 = new QLabel(QStringLiteral("Please wait while Larkspire updates configuration files. "
                                        "This may take a moment."),
                         body());
    Vlabel1->setObjectName(QStringLiteral("Vlabel1"));
    Vlabel1->setWordWrap(true);
    Vlabel1->setGeometry(48, 8, 322, 40);
    VIprogressbar = new QLabel(body());
    VIprogressbar->setObjectName(QStringLiteral("VIprogressbar"));
    VIprogressbar->setGeometry(12, 62, 357, 14);

    // The timers are created stopped; step stops each one at its first timeout, so each fires
    // once.
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    VTstart = timer("VTstart", 200);
    VT1 = timer("VT1", 50);
    VT2 = timer("VT2", 50);
    VT3 = timer("VT3", 500);
    VTend = timer("VTend", 200);
    // createsamplebase returning 0 marks failure; failed_ is or-ed, so once set it stays set for
    // the run.
    const auto base = [this](int n) { failed_ |= createsamplebase(dm_, userid_, folder_, n) == 0; };
    connect(VTstart, &QTimer::timeout, this, [this] {
        step(VTstart, VT1, 0, [this] {
            folder_ = createsamplefolders(dm_, userid_);
            failed_ |= folder_ == 0;
        });
    });
    connect(VT1, &QTimer::timeout, this, [this, base] { step(VT1, VT2, 33, [base] { base(1); }); });
    connect(VT2, &QTimer::timeout, this, [this, base] { step(VT2, VT3, 66, [base] { base(2); }); });
    connect(VT3, &QTimer::timeout, this, [this, base] { step(VT3, VTend, 100, [base] { base(3); }); });
    // VTend fires 200 ms after the last step, so the full bar is seen before the dialog closes.
    connect(VTend, &QTimer::timeout, this, [this] {
        VTend->stop();
        finish();
        accept();
    });
}

TVFinitsamples::~TVFinitsamples() = default;

void TVFinitsamples::prepare(int userid) {
    userid_ = userid;
    failed_ = false;
    // prepare must run before exec, because it starts the chain and finish depends on this
    // transaction.
    transaction_ = std::make_unique<FbTransaction>(dm_.database);
    drawbar(0);
    VTstart->start();
}

void TVFinitsamples::step(QTimer* self, QTimer* next, int percent,
                          const std::function<void()>& work) {
    // Stopping first turns the repeating timer into a single firing.
    self->stop();
    // After a failed step the rest would be rolled back with it.
    if (!failed_) work();
    // The bar and the chain still advance after a failure, so the dialog always reaches finish.
    drawbar(percent);
    next->start();
}

void TVFinitsamples::finish() {
    finished_ = true;
    // Without prepare there is no transaction, and finish only marks the dialog finished.
    if (!transaction_) return;
    try {
        if (failed_)
            transaction_->rollback();
        else
            transaction_->commit();
    } catch (const FbError& e) {
        // A failing commit or rollback also counts as failure, so the summary prompt below follows
        // as well.
        failed_ = true;
        dm_.showprompt(false, QStringLiteral("Executing query error - ") + e.message());
    }
    transaction_.reset();
    if (failed_)
        dm_.showprompt(false, QStringLiteral("The sample bases couldn't be created, none of them "
                                             "was stored !"));
}

void TVFinitsamples::drawbar(int percent) {
    progress_ = percent;
    QPixmap bar(VIprogressbar->size());
    bar.fill(Qt::transparent);
    QPainter p(&bar);
    drawpercentbar(0, 0, bar.width(), percent, p);
    p.end();
    VIprogressbar->setPixmap(bar);
}

void TVFinitsamples::reject() {
    // Close requests are dropped until finish has run.
    if (finished_) TVchromedialog::reject();
}

void TVFinitsamples::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return; // cannot be cancelled
    TVchromedialog::keyPressEvent(event);
}

bool runinitsamples(TVdatamodule& dm, int userid, QWidget* parent) {
    TVFinitsamples window(dm, parent);
    window.prepare(userid);
    window.exec();
    // The outcome comes from succeeded, not from exec's return value, which is always Accepted
    // here.
    return window.succeeded();
}
