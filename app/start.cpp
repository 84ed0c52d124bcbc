#include "app/start.h"

#include "activity/dissection.h"
#include "component/component.h"

namespace lv {

std::unique_ptr<Form1> creeFenetre() {
  return std::make_unique<Form1>(component::createComponent(reglagesDissection()));
}

}  // namespace lv
