#pragma once
// Points the run-services entries that the stand-in services answer directly (consent, A/B
// values, phone reminders) at them. The executable does this when it connects the SDK
// layer; tests of the screens do it to play against the same stand-ins.
void ConnectStandInServices();
