/*
 * Ends a placed object's hold on its collision handle and model.
 */
#include "world/ModelObject.h"

ModelObject::~ModelObject() {
    collision.Detach();
    model.Release();
}
