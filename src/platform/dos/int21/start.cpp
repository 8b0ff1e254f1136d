// The start-up of a .COM program, the first bytes of its image.
//
// DOS enters at offset 0x100 with CS, DS, ES and SS naming the program's one
// segment and SP near its top. The start-up checks that DOS gave the segment
// all the memory the program needs (the word at PSP:02h is the first
// paragraph beyond the program's block), moves the stack to its own area,
// clears bss and calls ComMain, which never returns.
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
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ax, %ss
        sti
        cld
        movw    2, %ax
        movw    %cs, %bx
        subw    %bx, %ax
        cmpw    $__paragraphs_needed, %ax
        jae     1f
        movw    $0x4000, %ax
        movw    $2, %bx
        movw    $.Lnomem_len, %cx
        movw    $.Lnomem, %dx
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21
1:      cli
        movl    $__stack_top, %esp
        sti
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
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
.Lnomem:
        .ascii  "Not enough memory to run this program\r\n"
        .set    .Lnomem_len, . - .Lnomem
        .text
)");
