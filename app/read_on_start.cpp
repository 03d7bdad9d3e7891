// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "read_on_start.h"

#include <QAction>
#include <QTimer>

#include "tform1.h"

// Looks every 10 ms until the form has an active device and its mRead action is enabled, then
// triggers that action once. Without such an action no timer starts.
void readOnceConnected(TForm1& form) {
  auto* read = form.findChild<QAction*>(QStringLiteral("mRead"));
  if (read == nullptr) return;
  auto* poll = new QTimer(&form);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, &form, [&form, read, poll] {
    if (!form.DeviceActive() || !read->isEnabled()) return;
    // Stopped before the trigger, so that events handled during the read cannot start it again.
    poll->stop();
    poll->deleteLater();
    read->trigger();
  });
  poll->start();
}
