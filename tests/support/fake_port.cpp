/*
 * Turns a wait for keys into a ProgramEnd exception, so nothing blocks.
 */
#include "support/fake_port.h"

#include "screen/program_end.h"

namespace molven::testing {

void FakePort::waitForKeys(Display&, KeyWait) { throw ProgramEnd{EndReason::KeysExhausted}; }

}  // namespace molven::testing
