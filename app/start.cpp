/*
 * Builds the window around a component made from the dissection settings; the caller owns it and
 * must still call Load.
 */
#include "app/start.h"

#include "activity/dissection.h"
#include "app/window_icon.h"
#include "component/component.h"

namespace lv {

ProgramIdentity activityIdentity() { return {QStringLiteral("Lavoisette"), QStringLiteral(LV_DESKTOP_ID), windowIcon}; }

std::unique_ptr<Form1> createWindow() {
  return std::make_unique<Form1>(component::createComponent(dissectionSettings()));
}

}  // namespace lv
