#include "app/start.h"

#include "activity/dissection.h"
#include "component/component.h"

namespace lv {

std::unique_ptr<Form1> createWindow() {
  return std::make_unique<Form1>(component::createComponent(dissectionSettings()));
}

}  // namespace lv
