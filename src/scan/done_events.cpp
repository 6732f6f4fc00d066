/*
 * Registers the completion events of the head and body scans.
 */
#include "scan/done_events.h"

MIRRORLING_REGISTER(Vorn::FaceAssistance::FaceAssistantDoneStringObjectEvent);
MIRRORLING_REGISTER(Vorn::BodyAssistance::BodyAssistantDoneStringObjectEvent);
