/*
 * Passes queued byte pieces to the sink one at a time from a single-shot timer. Due times never
 * decrease along the queue, so the head is always the next piece due and pieces leave in queue
 * order.
 */
#include "sim/simtransmitter.h"

SimTransmitter::SimTransmitter(Sink sink, QObject *parent) : QObject(parent), m_sink(std::move(sink))
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SimTransmitter::sendDue);
}

void SimTransmitter::enqueue(const QByteArray &piece, int delayMs, int tag)
{
    const qint64 now = m_clock.elapsed();
    // With the last piece due at 100, now at 90 and a delay of 5, the new piece is due at 105.
    const qint64 after = m_queue.isEmpty() ? now : qMax(now, m_queue.constLast().dueMs);
    m_queue.append({piece, after + qMax(0, delayMs), tag});
    schedule();
}

void SimTransmitter::enqueueHeld(const QByteArray &piece, int holdMs, int tag)
{
    const qint64 due = m_clock.elapsed() + qMax(0, holdMs);
    // With now at 90, a hold of 5 and the last piece due at 100, the new piece is due at 100.
    m_queue.append({piece, m_queue.isEmpty() ? due : qMax(due, m_queue.constLast().dueMs), tag});
    schedule();
}

void SimTransmitter::sendDue()
{
    while (!m_queue.isEmpty() && m_queue.constFirst().dueMs <= m_clock.elapsed()) {
        const Piece piece = m_queue.takeFirst();
        m_sink(piece.bytes, piece.tag);
    }
    schedule();
}

void SimTransmitter::schedule()
{
    if (m_queue.isEmpty()) {
        m_timer.stop();
        return;
    }
    // An overdue head fires at 0 ms.
    m_timer.start(int(qMax<qint64>(0, m_queue.constFirst().dueMs - m_clock.elapsed())));
}
