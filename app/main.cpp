#include <QApplication>

#include "application_icon.h"
#include "link/hidapi_backend.h"
#include "qt_user_dialogs.h"
#include "russian_translation.h"
#include "tform1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  useRussianLocale();
  installRussianTranslation(application);
  installApplicationIcon(application);
  QtUserDialogs dialogs;
  hidlink::HidapiBackend hid;
  TForm1 form(hid, dialogs);
  dialogs.setParentWindow(&form);
  form.show();
  return application.exec();
}
