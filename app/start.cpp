#include "app/start.h"

#include "figure/dissection.h"
#include "geometry/component.h"

namespace lv {

std::unique_ptr<Form1> creeFenetre() {
  return std::make_unique<Form1>(geometry::creeComposant(reglagesDissection()));
}

}  // namespace lv
