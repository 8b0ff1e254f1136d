// The start-up of orlix's DOS programs, the first bytes of their code.
//
// DOS enters with CS at the code segment and DS and ES at the program
// segment prefix. The start-up sets DS and ES to the data segment, which
// follows the code (see exe.ld), ends with a message on a processor older
// than the 386, moves SS and the stack to the stack's own area, clears bss,
// keeps the PSP's segment for the kernel and calls ComMain, which never
// returns. Static objects need no constructors (the link checks it).
//
// The code that g++ -m16 generates is 32-bit code run in real mode: it
// addresses the stack through ESP, so ESP's high half must be 0, and the
// stack pointer must never wrap below 0, since push and pop change SP alone.
//
// With ORLIX_STACK_REPORT the stack area is filled with a pattern first, so
// that the exit can count the bytes that the run never touched.

extern "C" [[noreturn]] void ComMain();

asm(R"(
        .section .text.start,"ax",@progbits
        .globl _start
_start:
        cli
        movw    %ds, %bx
        movw    %cs, %ax
        addw    $__code_paragraphs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        sti
        # The flags' top four bits tell the processor: always set on an
        # 8086, always clear in real mode on a 286, free on a 386. Until
        # this test passes only 8086 instructions run.
        pushfw
        popw    %cx
        movw    %cx, %ax
        andw    $0x0FFF, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        andw    $0xF000, %ax
        cmpw    $0xF000, %ax
        je      .Lnot386
        movw    %cx, %ax
        orw     $0xF000, %ax
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        pushw   %cx
        popfw
        testw   $0xF000, %ax
        jnz     .L386
.Lnot386:
        movw    $.Lnot386text, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4CFF, %ax
        int     $0x21
.L386:
        cli
        movw    %ds, %ax
        movw    %ax, %ss
        movl    $__stack_top, %esp
        sti
        cld
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        movw    %bx, orlixPspSegment
)"
#ifdef ORLIX_STACK_REPORT
    R"(
        movw    $__stack_bottom, %di
        movw    $__stack_top, %cx
        subw    %di, %cx
        movb    $0xA5, %al
        rep stosb
)"
#endif
    R"(
        xorl    %ebp, %ebp
        calll   ComMain
        movw    $0x4CFF, %ax
        int     $0x21
        .section .rodata.start,"a",@progbits
.Lnot386text:
        .ascii  "orlix needs an 80386 or later\r\n$"
        .text
)");
