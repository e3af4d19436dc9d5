#pragma once

#include <memory>

#include <QCoreApplication>
#include <QString>

class QProgressDialog;

// The widgets of a start-sound upload: its progress, with a way to cancel it, and the warning that blocks
// take no sample in wireless operation. Kept apart so the serial link runs headless.
class SampleUploadProgress
{
    Q_DECLARE_TR_FUNCTIONS(SampleUploadProgress)

public:
    SampleUploadProgress();
    ~SampleUploadProgress();

    static void warnWireless();
    void open(const QString &macText, int total);
    void setValue(int value);
    bool wasCanceled() const;
    void close();

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};
