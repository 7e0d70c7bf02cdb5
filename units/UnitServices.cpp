#include "units/UnitServices.h"

namespace {

UnitServices defaults;
UnitServices* installed = nullptr;

}  // namespace

UnitServices& GetUnitServices() { return installed ? *installed : defaults; }

void SetUnitServices(UnitServices* services) { installed = services; }
