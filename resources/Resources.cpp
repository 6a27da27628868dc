/*
 * Registers the resource collection; Q_INIT_RESOURCE has to stay outside any namespace.
 */
#include "Resources.h"

#include <QtGlobal>

void InitResources() {
    Q_INIT_RESOURCE(resources);
}
