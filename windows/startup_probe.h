// SPDX-License-Identifier: GPL-3.0-or-later
// For measuring start-up only: when HALVORY_STARTUP_PROBE holds the moment the process was
// started (CLOCK_MONOTONIC, in nanoseconds), the end of the first paint of `window`, children
// included, prints how long it took and the peak memory so far, and ends the program. Without
// the variable nothing changes.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

class StartupProbe : public QObject {
  public:
    static void watch(QWidget& window) {
        const char* started = std::getenv("HALVORY_STARTUP_PROBE");
        if (started != nullptr && *started != '\0') {
            window.installEventFilter(
                new StartupProbe(std::strtoll(started, nullptr, 10), &window));
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            // The window paints before its children; the zero timer runs once all have painted.
            QTimer::singleShot(0, [started = started_] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                const long long elapsed = now.tv_sec * 1'000'000'000LL + now.tv_nsec - started;
                std::printf("first-paint-ns %lld peak-kib %ld\n", elapsed, peakKiB());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The process's peak resident memory so far, from the kernel's own count.
    static long peakKiB() {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        long kib = -1;
        char line[256];
        while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) {
                break;
            }
        }
        if (status != nullptr) {
            std::fclose(status);
        }
        return kib;
    }

    StartupProbe(long long started, QObject* parent) : QObject(parent), started_(started) {}
    long long started_;
    bool reported_ = false;
};
