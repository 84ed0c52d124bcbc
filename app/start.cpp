#include "app/start.h"

namespace lv {

std::unique_ptr<Form1> creeFenetre() {
  // The figure component comes with the dissection figure once it is built;
  // until then the window hosts an empty figure area.
  return std::make_unique<Form1>();
}

}  // namespace lv
