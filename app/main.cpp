// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "application_icon.h"
#include "display_check.h"
#include "link/system_hid_backend.h"
#include "qt_user_dialogs.h"
#include "read_on_start.h"
#include "tform1.h"
#include "window_language.h"

int main(int argc, char* argv[]) {
  if (!displayAvailable({argv, static_cast<std::size_t>(argc)})) return reportNoDisplay("pelnovo");
  QApplication application(argc, argv);
  useWindowLanguage(application, requestedWindowLanguage());
  installApplicationIcon(application);
  QtUserDialogs dialogs;
  const auto hid = hidlink::makeSystemHidBackend();
  TForm1 form(*hid, dialogs);
  dialogs.setParentWindow(&form);
  form.show();
  // --read: the chip is read as soon as a programmer is found, as at a bench where every
  // session starts with a read.
  if (QApplication::arguments().contains(QStringLiteral("--read"))) readOnceConnected(form);
  return application.exec();
}
