#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace wgmouse {

// A timer with the properties the program's logic is written against:
// `Interval` in milliseconds, `Enabled`, a free `Tag` and the `OnTimer`
// handler. It is created disabled with an interval of 1000 ms. While enabled it
// fires every `Interval` ms on the thread that owns it; enabling it or changing
// the interval while enabled starts the period afresh.
class TTimer final : public QObject {
    Q_OBJECT

public:
    explicit TTimer(QObject* parent = nullptr);

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    intptr_t Tag() const { return tag_; }
    void SetTag(intptr_t tag) { tag_ = tag; }

    // Called on every tick with the timer itself.
    std::function<void(TTimer&)> OnTimer;

private:
    void Update();
    void Fire();

    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = false;
    intptr_t tag_ = 0;
};

} // namespace wgmouse
