/*
 * Holds at most one progress dialog for a sample upload. open replaces any dialog still held,
 * while setValue and wasCanceled do nothing or report false when none is open. close destroys the
 * dialog.
 */
#include "devices/sampleuploadprogress.h"

#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>

SampleUploadProgress::SampleUploadProgress() = default;
SampleUploadProgress::~SampleUploadProgress() = default;

void SampleUploadProgress::warnWireless()
{
    QMessageBox::warning(nullptr, tr("Loading samples"),
                         tr("Loading samples to a startblock is not possible in wireless mode"));
}

void SampleUploadProgress::open(const QString &macText, int total)
{
    // Assigning a new dialog destroys any previous one.
    m_dialog = std::make_unique<QProgressDialog>();
    // The bar is parented to the dialog, so it goes when the dialog does.
    auto *bar = new QProgressBar(m_dialog.get());
    bar->setAlignment(Qt::AlignCenter);
    m_dialog->setBar(bar);
    m_dialog->setLabelText(tr("Loading samples to %1").arg(macText));
    m_dialog->setCancelButtonText(tr("Cancel"));
    // The range is the sample's byte count, so values passed in are byte offsets.
    m_dialog->setRange(0, total);
    m_dialog->setValue(0);
    m_dialog->show();
}

void SampleUploadProgress::setValue(int value)
{
    if (m_dialog)
        m_dialog->setValue(value);
}

bool SampleUploadProgress::wasCanceled() const
{
    return m_dialog && m_dialog->wasCanceled();
}

void SampleUploadProgress::close()
{
    m_dialog.reset();
}
