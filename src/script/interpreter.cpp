/*
 * Passes scripts and their globals on to the machine: load() compiles the text and hands over the
 * code, and run() is a step of its own, so globals can be set in between.
 */
#include "script/interpreter.h"

namespace apsis {

Interpreter& Interpreter::load(std::string_view script) {
    vm->load(parser.codegen(script));
    return *this;
}

Interpreter& Interpreter::run() {
    vm->run();
    return *this;
}

Interpreter& Interpreter::pushDict(Value dict) {
    vm->pushDict(std::move(dict));
    return *this;
}

Interpreter& Interpreter::setGlobal(std::string_view key, Value value) {
    vm->setGlobal(key, std::move(value));
    return *this;
}

Interpreter& Interpreter::setGlobals(const Value& record) {
    vm->setGlobals(record);
    return *this;
}

void Interpreter::verbose() {
    parser.tracing = true;
    vm->tracing = true;
}

}  // namespace apsis
