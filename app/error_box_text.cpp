#include "error_box_text.h"

QString errorBoxText(QString text) {
  if (!text.isEmpty() && text.back() > u'.') text += u'.';
  return text;
}
