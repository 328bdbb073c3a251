// A compiled script: one flat list of words, each an operation or the operand of the one before it. The
// bodies of functions and the right sides of "&&" and "||" are lists of their own, which stand as operands of
// LIT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

// Every operation, with its operand and what it does to the stack (top last).
#define APSIS_SCRIPT_OPERATIONS(OP)                                             \
    OP(NOP)      /* performed once when a frame's words run out */              \
    OP(LIT)      /* [value]  -- value */                                        \
    OP(VAL)      /* [name]  -- value */                                         \
    OP(GET)      /* name -- value */                                            \
    OP(PUT)      /* value name -- */                                            \
    OP(PUTLOCAL) /* value name -- */                                            \
    OP(LOCAL)    /* name -- */                                                  \
    OP(GETINDEX) /* object key -- value */                                      \
    OP(PUTINDEX) /* value object key -- */                                      \
    OP(DUP)      /* a -- a a */                                                 \
    OP(DROP)     /* a -- */                                                     \
    OP(SWAP)     /* a b -- b a */                                               \
    OP(INDEX)    /* n -- the value n below the top */                           \
    OP(ADD)      /* left right -- result, as all down to GTE */                 \
    OP(SUB)                                                                     \
    OP(MUL)                                                                     \
    OP(DIV)                                                                     \
    OP(MOD)                                                                     \
    OP(EQL)                                                                     \
    OP(NEQL)                                                                    \
    OP(LT)                                                                      \
    OP(LTE)                                                                     \
    OP(GT)                                                                      \
    OP(GTE)                                                                     \
    OP(NEG)         /* a -- result */                                           \
    OP(NOT)         /* a -- result */                                           \
    OP(AND)         /* left code -- left, or what the code leaves */            \
    OP(OR)          /* likewise */                                              \
    OP(MARK)        /* remembers the stack's depth */                           \
    OP(ARRAY)       /* mark values... -- list */                                \
    OP(HASH)        /* mark (key value)... -- record */                         \
    OP(CLEARTOMARK) /* mark values... -- */                                     \
    OP(JUMP)        /* [offset from the next word] */                           \
    OP(JUMPFALSE)   /* [offset] condition -- */                                 \
    OP(CALL)        /* callee arguments -- result, if there is one */           \
    OP(RETURN)      /* ends the frame */                                        \
    OP(CLOSURE)     /* name parameters body -- function, stored by that name */ \
    OP(NATIVE_NEW)  /* name arguments -- instance */                            \
    OP(AWAIT)       /* promise -- its result, once it has one */

namespace apsis {

enum class Op : std::uint8_t {
#define APSIS_ENUMERATOR(name) name,
    APSIS_SCRIPT_OPERATIONS(APSIS_ENUMERATOR)
#undef APSIS_ENUMERATOR
        None,
};

// A text's number among all that the process has seen as words or variables, so that the machine compares
// and looks up integers. The operations come first, and so an operation's name is its `Op`.
enum class Name : std::uint32_t {};

Name intern(std::string_view text);

struct Word {
    Word(Op operation);
    Word(Value word);

    Value value;
    Name name;  // Of its text; a word of another kind has that of the empty text.
    Op op;      // What it means where an operation is due.
};

class Code final : public Object {
public:
    // For code written by hand. A list among the words becomes nested code.
    static Ref<Code> fromList(const Value& list);
    Value toList() const;

    // The words joined by blanks.
    std::string toString() const override;
    // The same, with the type of every literal and with nested code in brackets.
    std::string annotated() const;

    std::vector<Word> words;
};

// "undefined", "object", "boolean", "number", "string" or "function".
std::string_view typeName(const Value& value);

}  // namespace apsis
