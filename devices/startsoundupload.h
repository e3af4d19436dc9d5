#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CCoordinator;
class CStartBlock;

// What an upload asks of the link and of the one who shows its progress. The serial object answers it.
class StartSoundUploadLink
{
public:
    virtual ~StartSoundUploadLink() = default;

    virtual qint64 steadyMs() const = 0;
    virtual bool writePacket(const QByteArray &packet) = 0;
    // Reads what the port holds, or lets events run for a slice when it holds nothing.
    virtual void readOrWait(int sliceMs) = 0;
    virtual void WaitMs(int ms) = 0;

    virtual void openUploadProgress(const QString &macText, int total) = 0;
    virtual void setUploadProgress(int value) = 0;
    virtual bool isUploadCanceled() const = 0;
    virtual void closeUploadProgress() = 0;
};

// Uploads a start-sound sample to one device in packets, each acknowledged before the next goes.
class StartSoundUpload
{
public:
    static constexpr int kMaxSampleSize = 65534; // the total-length item has two bytes

    explicit StartSoundUpload(StartSoundUploadLink &link) : m_link(link) {}

    // False when refused, cancelled or cut off.
    bool load(const QByteArray &mac, quint16 samplePeriod, const QByteArray &sample);
    void acknowledge() { m_acknowledged = true; }
    // Loads the sample to each device named: the coordinator, and wired blocks (a wireless block cannot
    // take one). True when a block was named.
    bool loadNamed(const QStringList &macs, CCoordinator *coordinator, const QList<CStartBlock *> &blocks,
                   bool wired, quint16 samplePeriod, const QByteArray &sample);

private:
    bool sendPacket(const QByteArray &mac, quint16 samplePeriod, const QByteArray &sample, quint32 offset);
    bool waitForAck();

    StartSoundUploadLink &m_link;
    qint64 m_clockStart = 0;
    bool m_acknowledged = false;
};
