/*
 * Wraps a modal Qt progress dialog that the running operation drives itself. Each setProgress lets
 * the click on the button arrive, and the operation learns of it by polling stopRequested or
 * through the callback given to whenStopped.
 */
#include "platform/progress.h"

#include <QProgressDialog>

namespace bingo {

ProgressWindow::ProgressWindow(const QString& title, const QString& stopCaption, int total, const QString& text)
    : dialog_(std::make_unique<QProgressDialog>())
{
    QProgressDialog& d = *dialog_;
    d.setObjectName(QStringLiteral("progress"));
    d.setWindowTitle(title);
    d.setLabelText(text);
    d.setCancelButtonText(stopCaption);
    d.setRange(0, total);
    // Otherwise reaching total would reset and hide the dialog.
    d.setAutoClose(false);
    d.setAutoReset(false);
    d.setMinimumDuration(0);
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::setProgress(int done, const QString& text)
{
    // The text goes first, so that the redraw within setValue already shows it.
    dialog_->setLabelText(text);
    // Being modal, the dialog lets pending events run here: its redraw and the stop button.
    dialog_->setValue(done);
}

bool ProgressWindow::stopRequested() const
{
    return dialog_->wasCanceled();
}

void ProgressWindow::whenStopped(std::function<void()> stop)
{
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(), std::move(stop));
}

} // namespace bingo
