#include "world/ModelObject.h"

ModelObject::~ModelObject() {
    collision.Release();
    model.Release();
}
